# qel_add_pkgconfig(<name> LIB <library> DESCRIPTION <text>
#                   [REQUIRES <pc names...>] [CFLAGS <flags>] [LIBS <flags>]
#                   [LIBS_PRIVATE <flags>])
#
# Writes <name>.pc for one installed library (cmake/qelcore-lib.pc.in) and
# installs it with the development files. Its prefix is found from the
# file's own folder (QEL_PC_PREFIX, set in src/CMakeLists.txt), so the
# installed tree may move.
function(qel_add_pkgconfig qel_pc_name)
  cmake_parse_arguments(P "" "LIB;DESCRIPTION;CFLAGS;LIBS;LIBS_PRIVATE"
    "REQUIRES" ${ARGN})
  set(qel_pc_lib ${P_LIB})
  set(qel_pc_description ${P_DESCRIPTION})
  string(JOIN " " qel_pc_requires ${P_REQUIRES})
  set(qel_pc_cflags "${P_CFLAGS}")
  set(qel_pc_libs "${P_LIBS}")
  set(qel_pc_private "${P_LIBS_PRIVATE}")
  configure_file(${PROJECT_SOURCE_DIR}/cmake/qelcore-lib.pc.in
    ${PROJECT_BINARY_DIR}/pkgconfig/${qel_pc_name}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/pkgconfig/${qel_pc_name}.pc
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT dev)
endfunction()
