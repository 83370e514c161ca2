# Reliability: allocation failure at every site, exceptions from every
# call-out, and a long seeded random run of the item binding checked against
# a model. The GUI ones use a real tree control (run them under Xvfb).
set(qel_reliability_libs qelcore::gui_interf qel_test_support)

qel_add_test(reliability_allocfail_test LIBS ${qel_reliability_libs})
qel_add_test(reliability_exceptions_test LIBS ${qel_reliability_libs})
qel_add_test(reliability_allocfail_binding_test
  LIBS ${qel_reliability_libs} GUI)
qel_add_test(reliability_exceptions_binding_test
  LIBS ${qel_reliability_libs} GUI)
qel_add_test(reliability_model_test LIBS ${qel_reliability_libs} GUI)
