# The module host: the refusal table, unload and reload, on test modules
# built here as small loadable libraries, one per way a file can be good or
# bad (tests/gui/modhost/modhost_testmod.cpp).
set(qel_testmod_dir ${CMAKE_CURRENT_BINARY_DIR}/modhost_modules)
# name, variant, kind name, extra definitions
set(qel_testmods
  "good_a|1|Kind A|" "good_b|1|Kind B|QEL_TESTMOD_EXT=\".testb\"" "dup|1|Kind A|"
  "sig|1|Kind S|QEL_SYS_BUILD_SIGNATURE=\"qelcore_other_build\""
  "sigctor|9|Kind C|QEL_SYS_BUILD_SIGNATURE=\"qelcore_other_build\""
  "noentry|2|Kind N|" "entrythrows|3|Kind E|" "addthrows|4|Kind T|"
  "ifacenext|5|Kind I|" "ifaceminor|6|Kind J|" "unnamed|7||" "twice|8|Kind W|"
  "layout1|10|Kind L|"
  "initcrash|11|Kind X1|" "initthrows|12|Kind X2|" "initexits|13|Kind X3|"
  "specific|1|Kind Sp|QEL_TESTMOD_PRECEDENCE=qel_kGuiInterfPrecedenceSpecific"
  "fallback|1|Kind F|QEL_TESTMOD_PRECEDENCE=qel_kGuiInterfPrecedenceFallback"
  "general|1|Kind G|QEL_TESTMOD_PRECEDENCE=qel_kGuiInterfPrecedenceGeneral"
  "unknownlevel|1|Kind U|QEL_TESTMOD_PRECEDENCE=77"
  "renamed_a|1|Kind A|QEL_TESTMOD_NAME=\"other\""
  "leaky|1|Kind Leak|QEL_TESTMOD_LEAK=1")
set(qel_testmod_targets)
foreach(entry ${qel_testmods})
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 mod)
  list(GET fields 1 variant)
  list(GET fields 2 kind)
  list(GET fields 3 extra)
  qelcore_add_module(modhost_${mod} NO_INSTALL
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/modhost_testmod.cpp
    OUTPUT_DIRECTORY ${qel_testmod_dir})
  target_compile_definitions(modhost_${mod} PRIVATE
    QEL_TESTMOD_VARIANT=${variant} "QEL_TESTMOD_KIND=\"${kind}\"" ${extra})
  list(APPEND qel_testmod_targets modhost_${mod})
endforeach()

# Built as a plain loadable library, not with qelcore_add_module: every
# inline function of the headers exported, a GNU unique symbol under GCC.
add_library(modhost_plain MODULE ${CMAKE_CURRENT_LIST_DIR}/modhost_testmod.cpp)
target_link_libraries(modhost_plain PRIVATE qelcore::gui_interf)
# The tree's hidden defaults put aside, as in a project of its own.
set_target_properties(modhost_plain PROPERTIES PREFIX ""
  LIBRARY_OUTPUT_DIRECTORY ${qel_testmod_dir}
  CXX_VISIBILITY_PRESET default VISIBILITY_INLINES_HIDDEN OFF)
target_compile_definitions(modhost_plain PRIVATE QEL_TESTMOD_VARIANT=1
  "QEL_TESTMOD_KIND=\"Kind P\"" "QEL_TESTMOD_NAME=\"plain\"" QEL_TESTMOD_UNIQUE=1)
list(APPEND qel_testmod_targets modhost_plain)

qel_add_test(gui_modhost_host_test
  LIBS qelcore::gui_modhost qel_test_support ${CMAKE_DL_LIBS})
target_compile_definitions(gui_modhost_host_test PRIVATE
  QEL_TESTMOD_DIR="${qel_testmod_dir}")
add_dependencies(gui_modhost_host_test ${qel_testmod_targets})

# Hostile module files: faults in initialisers, no section headers, files
# others could change, huge files.
qel_add_test(gui_modhost_hostile_test LIBS qelcore::gui_module_host)
target_compile_definitions(gui_modhost_hostile_test PRIVATE
  QEL_TESTMOD_DIR="${qel_testmod_dir}")
add_dependencies(gui_modhost_hostile_test ${qel_testmod_targets})

# Unloading with the module's nodes in a real tree and its views open.
qel_add_test(gui_modhost_unload_test GUI
  LIBS qelcore::gui_interf_testing)
target_compile_definitions(gui_modhost_unload_test PRIVATE
  QEL_TESTMOD_DIR="${qel_testmod_dir}")
add_dependencies(gui_modhost_unload_test ${qel_testmod_targets})

# Detection levels the modules declare, and the host's order of their kinds.
qel_add_test(gui_modhost_precedence_test LIBS qelcore::gui_modhost)
target_compile_definitions(gui_modhost_precedence_test PRIVATE
  QEL_TESTMOD_DIR="${qel_testmod_dir}")
add_dependencies(gui_modhost_precedence_test ${qel_testmod_targets})

# What the host reads of a module's exports, against readelf.
qel_add_test(gui_modhost_exports_test LIBS qelcore::gui_module_host)
target_compile_definitions(gui_modhost_exports_test PRIVATE
  QEL_TESTMOD_DIR="${qel_testmod_dir}")
add_dependencies(gui_modhost_exports_test ${qel_testmod_targets})

# A module loaded over the modules folder: same name replaces, another
# name with a taken kind name is refused.
qel_add_test(gui_modhost_over_test LIBS qelcore::gui_module_host)
target_compile_definitions(gui_modhost_over_test PRIVATE
  QEL_TESTMOD_DIR="${qel_testmod_dir}")
add_dependencies(gui_modhost_over_test ${qel_testmod_targets})

# The detection order with a host's hooks: refused kinds, clash lines.
qel_add_test(gui_modhost_detect_test LIBS qelcore::gui_modhost)
