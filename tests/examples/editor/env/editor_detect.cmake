# The sample editor's detection order with modules of each level beside
# its own, and its word on a module that cannot be unloaded: small test modules (tests/gui/modhost/modhost_testmod.cpp), each
# one kind claiming a file-name ending or leading bytes.
set(qel_detectmod_dir ${CMAKE_CURRENT_BINARY_DIR}/editor_detect_modules)
# name | kind | module name | precedence | extension | leading bytes
set(qel_detectmods
  "image|Test image|image|Specific|.none|QELIMG"
  "mdspecific|Test markdown|markdown|Specific|.md|"
  "mdgeneral|General markdown|markdown2|General|.md|"
  "imgfallback|Fallback image|fallimg|Fallback|.img|"
  "textclash|Text document|not text|General|.none|")
set(qel_detectmod_targets)
foreach(entry ${qel_detectmods})
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 mod)
  list(GET fields 1 kind)
  list(GET fields 2 modname)
  list(GET fields 3 level)
  list(GET fields 4 ext)
  list(GET fields 5 magic)
  qelcore_add_module(editor_detect_${mod} NO_INSTALL
    SOURCES ${PROJECT_SOURCE_DIR}/tests/gui/modhost/modhost_testmod.cpp
    OUTPUT_DIRECTORY ${qel_detectmod_dir})
  target_compile_definitions(editor_detect_${mod} PRIVATE
    QEL_TESTMOD_VARIANT=1 "QEL_TESTMOD_KIND=\"${kind}\""
    "QEL_TESTMOD_NAME=\"${modname}\"" "QEL_TESTMOD_EXT=\"${ext}\""
    QEL_TESTMOD_PRECEDENCE=qel_kGuiInterfPrecedence${level})
  if(magic)
    target_compile_definitions(editor_detect_${mod} PRIVATE
      "QEL_TESTMOD_MAGIC=\"${magic}\"")
  endif()
  list(APPEND qel_detectmod_targets editor_detect_${mod})
endforeach()
qel_add_editor_test(editor_detect_test)
# modhost_plain: a module built as a plain library (tests/gui/modhost).
target_compile_definitions(editor_detect_test PRIVATE
  QEL_DETECTMOD_DIR="${qel_detectmod_dir}"
  QEL_PLAINMOD="${CMAKE_CURRENT_BINARY_DIR}/modhost_modules/modhost_plain.so")
add_dependencies(editor_detect_test ${qel_detectmod_targets} modhost_plain)
