# qel_export_project_names(<target>): a shared library exports the project's
# own names only (cmake/qelcore_exports.map), in every build type. Hidden
# visibility already keeps undecorated declarations in; this also keeps out
# what the compiler emits with default visibility for code it did not
# inline (toolkit and standard-library members, their type info and virtual
# tables), which otherwise differs between optimisation levels and lets two
# copies of a toolkit class's virtual table compete in one process.
# qel_add_library() calls it; call it for any other shared library of the
# project.
set(QEL_EXPORTS_MAP ${CMAKE_CURRENT_LIST_DIR}/qelcore_exports.map)

function(qel_export_project_names target)
  target_link_options(${target} PRIVATE
    "LINKER:--version-script=${QEL_EXPORTS_MAP}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${QEL_EXPORTS_MAP})
  # The symbol test checks every library recorded here.
  set_property(GLOBAL APPEND PROPERTY QEL_SHARED_LIBRARIES ${target})
endfunction()
