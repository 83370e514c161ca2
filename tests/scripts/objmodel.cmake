# The export check (cmake -DLIBS=<a;b> -P objmodel.cmake), run by the test
# that tests/gui/interf/objmodel.cmake registers: it fails when a library
# defines a global operator new or delete, which would take over the
# allocations of every program that loads it.
foreach(lib ${LIBS})
  execute_process(COMMAND nm -D --defined-only ${lib}
    OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR symbols STREQUAL "")
    message(FATAL_ERROR "cannot list the dynamic symbols of ${lib}")
  endif()
  string(REGEX MATCHALL "[ \t](_Znw[A-Za-z0-9_]*|_Zna[A-Za-z0-9_]*|_Zdl[A-Za-z0-9_]*|_Zda[A-Za-z0-9_]*)"
    found "${symbols}")
  if(found)
    message(FATAL_ERROR "${lib} defines global allocation functions:${found}")
  endif()
endforeach()
