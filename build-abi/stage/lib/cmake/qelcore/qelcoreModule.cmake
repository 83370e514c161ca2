# qelcore_add_module(<name> SOURCES <files...>
#                    [RESOURCES <files...>]       embedded in the module
#                    [RESOURCE_DIR <dir>]         their names are relative to
#                                                 it (default: the current
#                                                 source folder)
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
#
# RESOURCES: files compiled into the module as constant data (a generated
# source, remade when a file changes), found at run time by name through
# gui/interf/gui_interf_resource.h: the path relative to RESOURCE_DIR (by
# default the current source folder), against which relative paths are
# read too, or the file name of a file outside it. Meant for icons and small
# data; the module needs no file beside it.
#
# qelcore_add_module_test(<module> PROJECT <folder> [NAME <test>]
#                         [EXPECT <line>...] [EDITOR <executable>])
#
# Adds a CTest test (default name <module>_editor_self_test) that runs the
# editor's headless self test (qel_editor --self-test) on a scratch copy of
# <folder> with the module loaded through --module, and passes when the
# editor loaded the module, every self-test line is "ok", no engine heap
# block is left and the report holds each EXPECT line. The editor is
# EDITOR, else the qel_editor of this build tree, else qelcore_EDITOR; the
# test is skipped when there is none. Without a display it runs under
# xvfb-run when that is installed. It gives the editor HOME and XDG folders
# of its own, under the test's build folder.
include_guard(GLOBAL)
include(GNUInstallDirs)

# This file's folder, for the scripts beside it.
set(_QELCORE_MODULE_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})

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
    "OUTPUT_DIRECTORY;INSTALL_DIR;COMPONENT;RESOURCE_DIR" "SOURCES;RESOURCES;LIBS"
    ${ARGN})
  if(NOT M_SOURCES)
    message(FATAL_ERROR "qelcore_add_module(${name}): no SOURCES")
  endif()
  add_library(${name} MODULE ${M_SOURCES})
  if(M_RESOURCES)
    if(NOT M_RESOURCE_DIR)
      set(M_RESOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    endif()
    get_filename_component(M_RESOURCE_DIR "${M_RESOURCE_DIR}" ABSOLUTE
      BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    _qelcore_module_resources(${name} "${M_RESOURCE_DIR}" ${M_RESOURCES})
  endif()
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

# Adds the generated source that embeds the files after `base` (names
# relative to `base`) to the module `target`.
function(_qelcore_module_resources target base)
  set(manifest "")
  set(names "")
  set(paths "")
  foreach(file IN LISTS ARGN)
    get_filename_component(path "${file}" ABSOLUTE BASE_DIR "${base}")
    if(NOT EXISTS "${path}" OR IS_DIRECTORY "${path}")
      message(FATAL_ERROR "qelcore_add_module(${target}): the resource ${file} is not a file")
    endif()
    file(RELATIVE_PATH name "${base}" "${path}")
    if(name MATCHES "^\\.\\./" OR IS_ABSOLUTE "${name}")
      get_filename_component(name "${path}" NAME)
    endif()
    if(name IN_LIST names)
      message(FATAL_ERROR "qelcore_add_module(${target}): two resources named ${name}")
    endif()
    list(APPEND names "${name}")
    list(APPEND paths "${path}")
    string(APPEND manifest "${name}\t${path}\n")
  endforeach()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources)
  # Rewritten only when the list changes, so configuring again rebuilds
  # nothing.
  set(old "")
  if(EXISTS ${dir}/manifest.txt)
    file(READ ${dir}/manifest.txt old)
  endif()
  if(NOT old STREQUAL manifest)
    file(WRITE ${dir}/manifest.txt "${manifest}")
  endif()
  add_custom_command(OUTPUT ${dir}/resources.cpp
    COMMAND ${CMAKE_COMMAND} -DMANIFEST=${dir}/manifest.txt
      -DOUTPUT=${dir}/resources.cpp
      -P ${_QELCORE_MODULE_CMAKE_DIR}/qelcoreResources.cmake
    DEPENDS ${paths} ${dir}/manifest.txt
      ${_QELCORE_MODULE_CMAKE_DIR}/qelcoreResources.cmake
    COMMENT "Embedding the resources of ${target}" VERBATIM)
  target_sources(${target} PRIVATE ${dir}/resources.cpp)
endfunction()

function(qelcore_add_module_test module)
  cmake_parse_arguments(T "" "PROJECT;NAME;EDITOR" "EXPECT" ${ARGN})
  if(NOT T_PROJECT)
    message(FATAL_ERROR "qelcore_add_module_test(${module}): no PROJECT")
  endif()
  get_filename_component(project "${T_PROJECT}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  if(NOT T_NAME)
    set(T_NAME ${module}_editor_self_test)
  endif()
  if(T_EDITOR)
    set(editor "${T_EDITOR}")
  elseif(TARGET qel_editor)
    set(editor "$<TARGET_FILE:qel_editor>")
  elseif(qelcore_EDITOR)
    set(editor "${qelcore_EDITOR}")
  else()
    set(editor "")
  endif()
  string(REPLACE ";" "|" expect "${T_EXPECT}")
  add_test(NAME ${T_NAME}
    COMMAND ${CMAKE_COMMAND} "-DEDITOR=${editor}"
      "-DMODULE=$<TARGET_FILE:${module}>" "-DPROJECT=${project}"
      "-DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}" "-DEXPECT=${expect}"
      -P ${_QELCORE_MODULE_CMAKE_DIR}/qelcoreModuleTest.cmake)
  set_tests_properties(${T_NAME} PROPERTIES
    SKIP_REGULAR_EXPRESSION "no editor to run the self test with")
endfunction()
