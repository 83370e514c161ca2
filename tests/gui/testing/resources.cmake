# Resources embedded in a module (qelcore_add_module RESOURCES): a module
# carrying four files, loaded through the testing kit's fixture, registers
# its icon before any project exists and finds every file byte for byte;
# and the data URIs that carry such bytes to an environment.
set(qel_resmod_dir ${CMAKE_CURRENT_LIST_DIR}/resmod)
qelcore_add_module(testing_resmod NO_INSTALL
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/testing_resmod.cpp
  RESOURCE_DIR ${qel_resmod_dir}
  RESOURCES icon.png data/table.txt empty.bin bytes.bin
  OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/testing_modules)
target_compile_definitions(testing_resmod PRIVATE
  QEL_RESMOD_SOURCE_DIR="${qel_resmod_dir}")

qel_add_test(gui_testing_resources_test GUI LIBS qelcore::gui_interf_testing)
target_compile_definitions(gui_testing_resources_test PRIVATE
  QEL_RESMOD_FILE="$<TARGET_FILE:testing_resmod>"
  QEL_RESMOD_SOURCE_DIR="${qel_resmod_dir}")
add_dependencies(gui_testing_resources_test testing_resmod)
