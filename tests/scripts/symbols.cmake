# The exported symbols of every shared library of the project (those made
# through qel_export_project_names): only the project's own names, so no
# inline toolkit or standard-library code, type info or virtual table of a
# class of theirs becomes part of a library's interface.
#
# The check (cmake -DLIBS=<a;b> -P symbols.cmake), run by the test that
# tests/symbols/symbols.cmake registers: it lists each library's defined
# dynamic symbols, demangled, and fails on any that is not a name of the
# project.
# A project name, or what the compiler derives from one.
set(own "^(qel_|(typeinfo|typeinfo name|vtable|VTT) for qel_|construction vtable for .*-in-qel_|(non-virtual|virtual|covariant return) thunk to qel_)")
if(NOT LIBS)
  message(FATAL_ERROR "no libraries to check")
endif()
set(failed "")
foreach(lib ${LIBS})
  execute_process(COMMAND nm -D -C --defined-only --format=posix ${lib}
    OUTPUT_VARIABLE out RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR out STREQUAL "")
    message(FATAL_ERROR "cannot list the dynamic symbols of ${lib}")
  endif()
  string(REPLACE ";" "\\;" out "${out}")
  string(REGEX REPLACE "\n$" "" out "${out}")
  string(REPLACE "\n" ";" lines "${out}")
  set(count 0)
  foreach(line IN LISTS lines)
    # posix format: "<name> <type> <value> [<size>]"; names may hold spaces.
    string(REGEX REPLACE " [A-Za-z] [0-9a-f]+( [0-9a-f]*)? *$" "" name "${line}")
    math(EXPR count "${count} + 1")
    if(NOT name MATCHES "${own}")
      string(APPEND failed "\n  ${lib}: ${name}")
    endif()
  endforeach()
  message(STATUS "${lib}: ${count} symbols")
endforeach()
if(failed)
  message(FATAL_ERROR "names that are not the project's are exported:${failed}")
endif()
