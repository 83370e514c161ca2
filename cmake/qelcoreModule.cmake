# qelcore_add_module(<name> SOURCES <files...>
#                    [LIBS <targets...>]          more libraries to link
#                    [OUTPUT_DIRECTORY <dir>]     where the build puts it
#                    [INSTALL_DIR <dir>]          default: <libdir>/qelcore/modules
#                    [COMPONENT <component>]      default: QELCORE_MODULE_COMPONENT
#                    [NO_INSTALL])
#
# Builds an editor module: a loadable library <name>.so that links
# qelcore::gui_interf, exports its entry points and nothing else (the
# qel_GuiInterfModule* symbols of QEL_GUI_INTERF_MODULE, through a version
# script: hidden visibility alone leaves weak toolkit and standard-library
# instantiations, type info and virtual tables exported), and is built with
# -fno-gnu-unique under GCC so that an editor can unload and reload it.
# Installs it where editors look for modules, unless NO_INSTALL. Works the
# same in the qelcore tree and from the installed package.
include_guard(GLOBAL)
include(GNUInstallDirs)

# The version script of every module: the entry points stay global, every
# other symbol becomes local. Written once per build tree, rewritten only
# when its text changes.
function(_qelcore_module_map out)
  set(map ${CMAKE_BINARY_DIR}/qelcore_module_exports.map)
  file(CONFIGURE OUTPUT ${map} CONTENT
"/* The dynamic symbols of an editor module: its entry points only. */
{
  global:
    qel_GuiInterfModule*;
  local:
    *;
};
" @ONLY)
  set(${out} ${map} PARENT_SCOPE)
endfunction()

function(qelcore_add_module name)
  cmake_parse_arguments(M "NO_INSTALL"
    "OUTPUT_DIRECTORY;INSTALL_DIR;COMPONENT" "SOURCES;LIBS" ${ARGN})
  if(NOT M_SOURCES)
    message(FATAL_ERROR "qelcore_add_module(${name}): no SOURCES")
  endif()
  add_library(${name} MODULE ${M_SOURCES})
  target_link_libraries(${name} PRIVATE qelcore::gui_interf ${M_LIBS})
  set_target_properties(${name} PROPERTIES
    PREFIX "" SUFFIX ".so"
    C_VISIBILITY_PRESET hidden CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON POSITION_INDEPENDENT_CODE ON)
  # GCC marks some template statics "unique"; the loader then never unloads
  # the library, and a reload would keep the old code.
  target_compile_options(${name} PRIVATE
    $<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>)
  _qelcore_module_map(map)
  target_link_options(${name} PRIVATE "LINKER:--version-script=${map}")
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${map})
  if(M_OUTPUT_DIRECTORY)
    set_target_properties(${name} PROPERTIES
      LIBRARY_OUTPUT_DIRECTORY ${M_OUTPUT_DIRECTORY})
  endif()
  if(M_NO_INSTALL)
    return()
  endif()
  if(NOT M_INSTALL_DIR)
    set(M_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/qelcore/modules)
  endif()
  if(NOT M_COMPONENT AND QELCORE_MODULE_COMPONENT)
    set(M_COMPONENT ${QELCORE_MODULE_COMPONENT})
  endif()
  if(M_COMPONENT)
    install(TARGETS ${name} LIBRARY DESTINATION ${M_INSTALL_DIR}
      COMPONENT ${M_COMPONENT})
  else()
    install(TARGETS ${name} LIBRARY DESTINATION ${M_INSTALL_DIR})
  endif()
endfunction()
