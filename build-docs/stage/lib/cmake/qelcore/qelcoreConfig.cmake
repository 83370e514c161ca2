
####### Expanded from @PACKAGE_INIT@ by configure_package_config_file() #######
####### Any changes to this file will be overwritten by the next CMake run ####
####### The input file was qelcoreConfig.cmake.in                            ########

get_filename_component(PACKAGE_PREFIX_DIR "${CMAKE_CURRENT_LIST_DIR}/../../../" ABSOLUTE)

macro(set_and_check _var _file)
  set(${_var} "${_file}")
  if(NOT EXISTS "${_file}")
    message(FATAL_ERROR "File or directory ${_file} referenced by variable ${_var} does not exist !")
  endif()
endmacro()

macro(check_required_components _NAME)
  foreach(comp ${${_NAME}_FIND_COMPONENTS})
    if(NOT ${_NAME}_${comp}_FOUND)
      if(${_NAME}_FIND_REQUIRED_${comp})
        set(${_NAME}_FOUND FALSE)
      endif()
    endif()
  endforeach()
endmacro()

####################################################################################

include(CMakeFindDependencyMacro)
# A machine without wxWidgets reports "qelcore not found", not an error.
find_dependency(wxWidgets COMPONENTS core base)
include("${CMAKE_CURRENT_LIST_DIR}/qelcoreWx.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/qelcoreTargets.cmake")
# The sample editor installed with this package, and the folder it loads
# modules from (where qelcore_add_module installs them). qelcore_EDITOR is
# qelcore_EDITOR-NOTFOUND when the editor is not installed; a value set
# before find_package (on the command line, say) is kept.
if(NOT qelcore_EDITOR)
  set(qelcore_EDITOR "${PACKAGE_PREFIX_DIR}/bin/qel_editor")
  if(NOT EXISTS "${qelcore_EDITOR}")
    set(qelcore_EDITOR qelcore_EDITOR-NOTFOUND)
  endif()
endif()
set(qelcore_MODULES_DIR "${PACKAGE_PREFIX_DIR}/lib/qelcore/modules")
include("${CMAKE_CURRENT_LIST_DIR}/qelcoreModule.cmake")
check_required_components(qelcore)
