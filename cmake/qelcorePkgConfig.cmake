# qel_add_pkgconfig(<name> LIB <library> DESCRIPTION <text>
#                   [REQUIRES <pc names...>] [CFLAGS <flags>] [LIBS <flags>]
#                   [LIBS_PRIVATE <flags>])
#
# Writes <name>.pc for one installed library (cmake/qelcore-lib.pc.in) and
# installs it with the development files (qel_install_pkgconfig).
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
  qel_install_pkgconfig(${PROJECT_BINARY_DIR}/pkgconfig/${qel_pc_name}.pc)
endfunction()

# qel_install_pkgconfig(<configured .pc file>)
#
# Installs a .pc file whose prefix is the install's own: the placeholder
# that QEL_PC_PREFIX holds (src/CMakeLists.txt) becomes the prefix given at
# install time (`cmake --install --prefix`, or CMAKE_INSTALL_PREFIX), so
# the file carries plain absolute paths wherever the tree is installed.
function(qel_install_pkgconfig pc)
  get_filename_component(name ${pc} NAME)
  set(dest ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
  install(CODE "
    file(READ [[${pc}]] qel_pc)
    string(REPLACE [[${QEL_PC_PREFIX_PLACEHOLDER}]] \"\${CMAKE_INSTALL_PREFIX}\" qel_pc \"\${qel_pc}\")
    # A folder of this install's own: installs to other places may run at
    # the same time from this build tree.
    string(MD5 qel_pc_install \"\$ENV{DESTDIR}|\${CMAKE_INSTALL_PREFIX}\")
    set(qel_pc_out \"${PROJECT_BINARY_DIR}/pkgconfig/installed/\${qel_pc_install}/${name}\")
    file(WRITE \"\${qel_pc_out}\" \"\${qel_pc}\")
    if(IS_ABSOLUTE [[${dest}]])
      set(qel_pc_dest [[${dest}]])
    else()
      set(qel_pc_dest \"\${CMAKE_INSTALL_PREFIX}/${dest}\")
    endif()
    file(INSTALL DESTINATION \"\${qel_pc_dest}\" TYPE FILE FILES \"\${qel_pc_out}\")
  " COMPONENT dev)
endfunction()
