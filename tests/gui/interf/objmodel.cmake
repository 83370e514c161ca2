# The library's object model: type identity, copies, heap routing, the
# virtual table layout, the build check at load time, the class registry
# refresh, and the absence of global allocation functions in the libraries.
#
# Run as a script (cmake -DLIBS=<a;b> -P objmodel.cmake) this file is the
# export check: it fails when a library defines a global operator new or
# delete, which would take over the allocations of every program that loads
# it.
if(CMAKE_SCRIPT_MODE_FILE)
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
  return()
endif()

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
    -P ${CMAKE_CURRENT_LIST_FILE})
