# The example modules as an author outside the tree has them: install the
# package to a scratch prefix, build examples/modules/<name>/ against that
# install only (its own CMakeLists, find_package(qelcore)), and run its own
# tests, which use the installed testing kit and load the built module
# through the installed module host (a real tree under the display the
# suite runs with, Xvfb headless), and run the installed editor's headless
# self test with it where the module asks for one (qelcore_add_module_test).
# One test per example: json (a kind by path), image (a kind by content,
# with embedded resources, winning over the editor's binary kind).
#
# This fragment registers the checks; tests/scripts/example_json.cmake
# are the checks themselves, run by cmake -P.
#
# The same for the quick start's module, examples/modules/todo/, whose files
# the module guide (docs/modules.md) shows in full: the check also fails when
# the guide's copy of a file differs from the one built here.
foreach(example json todo image)
  if(EXISTS ${PROJECT_SOURCE_DIR}/examples/modules/${example}/CMakeLists.txt)
    add_test(NAME example_${example}_module
      COMMAND ${CMAKE_COMMAND}
        -DBUILD_DIR=${PROJECT_BINARY_DIR}
        -DMODULE_DIR=${PROJECT_SOURCE_DIR}/examples/modules/${example}
        -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/example_${example}_module
        -DGUIDE=${PROJECT_SOURCE_DIR}/docs/modules.md
        -DCONFIG=$<CONFIG>
        "-DGENERATOR=${CMAKE_GENERATOR}"
        -DCXX=${CMAKE_CXX_COMPILER}
        "-DCXX_FLAGS=${CMAKE_CXX_FLAGS}"
        "-DLINKER_FLAGS=${CMAKE_EXE_LINKER_FLAGS}"
        -P ${PROJECT_SOURCE_DIR}/tests/scripts/example_json.cmake)
    set_tests_properties(example_${example}_module PROPERTIES LABELS gui)
  endif()
endforeach()
