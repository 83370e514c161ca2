# Writes the skeleton of a new editor module, ready to build against the
# installed package:
#   cmake -DNAME=<name> [-DDIR=<folder>] -P <prefix>/lib/cmake/qelcore/qelcoreNewModule.cmake
# NAME is the module's name (letters, digits and '_', not starting with a
# digit); DIR defaults to ./<name> and must not exist or be empty: nothing
# already there is ever replaced. The skeleton: CMakeLists.txt (the module,
# its testing-kit test, the editor's self test with it), <name>.cpp (a kind
# for *.<name> files with a view and its self test, and the entry point),
# icons/<name>.png (its icon, embedded), tests/<name>_test.cpp and
# sample/example.<name>.
cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED NAME OR NOT NAME MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
  message(FATAL_ERROR "qelcore new module: NAME must be letters, digits and '_', "
    "not starting with a digit (got '${NAME}')\n"
    "usage: cmake -DNAME=<name> [-DDIR=<folder>] -P ${CMAKE_CURRENT_LIST_FILE}")
endif()
if(NOT DEFINED DIR OR DIR STREQUAL "")
  set(DIR "${NAME}")
endif()
get_filename_component(DIR "${DIR}" ABSOLUTE)
if(EXISTS "${DIR}")
  file(GLOB present "${DIR}/*" "${DIR}/.*")
  if(NOT IS_DIRECTORY "${DIR}" OR present)
    message(FATAL_ERROR "qelcore new module: ${DIR} exists and is not an empty "
      "folder; nothing was written")
  endif()
endif()

set(templates "${CMAKE_CURRENT_LIST_DIR}/templates")
configure_file("${templates}/CMakeLists.txt.in" "${DIR}/CMakeLists.txt" @ONLY)
configure_file("${templates}/module.cpp.in" "${DIR}/${NAME}.cpp" @ONLY)
configure_file("${templates}/module_test.cpp.in" "${DIR}/tests/${NAME}_test.cpp" @ONLY)
file(WRITE "${DIR}/sample/example.${NAME}" "An example ${NAME} file: edit me.\n")
configure_file("${templates}/module_icon.png" "${DIR}/icons/${NAME}.png" COPYONLY)
message("qelcore new module: wrote ${DIR}\n"
  "  cmake -S ${DIR} -B ${DIR}/build -DCMAKE_PREFIX_PATH=<qelcore prefix>\n"
  "  cmake --build ${DIR}/build && ctest --test-dir ${DIR}/build\n"
  "  (tests need a display: xvfb-run -a ctest ... when headless)")
