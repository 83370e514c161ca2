# The library's object model: type identity, copies, heap routing, the
# virtual table layout, the build check at load time, the class registry
# refresh, and the absence of global allocation functions in the libraries.
#
# The export check is tests/scripts/objmodel.cmake: it fails when a library
# defines a global operator new or delete, which would take over the
# allocations of every program that loads it.
qel_add_test(gui_interf_rtti_test LIBS qelcore::gui_interf)
qel_add_test(gui_interf_objmodel_test LIBS qelcore::gui_interf)
qel_add_test(gui_interf_heap_test LIBS qel_test_support qelcore::gui_interf)
qel_add_test(gui_interf_vtable_test LIBS qelcore::gui_interf)
qel_add_test(gui_interf_dllinit_test LIBS qel_test_support qelcore::gui_interf)

# Linked against the system library only: the test loads gui_interf itself.
qel_add_test(gui_interf_versioncheck_test LIBS qelcore::sys ${CMAKE_DL_LIBS})
target_compile_definitions(gui_interf_versioncheck_test PRIVATE
  QEL_GUI_INTERF_LIB_PATH="$<TARGET_FILE:qelcore_gui_interf>")
add_dependencies(gui_interf_versioncheck_test qelcore_gui_interf)

add_test(NAME gui_interf_noglobalnew_test
  COMMAND ${CMAKE_COMMAND}
    "-DLIBS=$<TARGET_FILE:qelcore_sys>;$<TARGET_FILE:qelcore_util>;$<TARGET_FILE:qelcore_comp>;$<TARGET_FILE:qelcore_gui_interf>"
    -P ${PROJECT_SOURCE_DIR}/tests/scripts/objmodel.cmake)
