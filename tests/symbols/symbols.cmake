# The exported symbols of every shared library of the project (those made
# through qel_export_project_names): only the project's own names, so no
# inline toolkit or standard-library code, type info or virtual table of a
# class of theirs becomes part of a library's interface.
#
# The check itself is tests/scripts/symbols.cmake (cmake -DLIBS=<a;b> -P):
# it lists each library's defined dynamic symbols, demangled, and fails on
# any that is not a name of the project.
get_property(qel_symbol_libs GLOBAL PROPERTY QEL_SHARED_LIBRARIES)
set(qel_symbol_files "")
foreach(lib ${qel_symbol_libs})
  list(APPEND qel_symbol_files "$<TARGET_FILE:${lib}>")
endforeach()
add_test(NAME qel_exported_symbols_test
  COMMAND ${CMAKE_COMMAND} "-DLIBS=${qel_symbol_files}"
    -P ${PROJECT_SOURCE_DIR}/tests/scripts/symbols.cmake)
