#----------------------------------------------------------------
# Generated CMake target import file for configuration "RelWithDebInfo".
#----------------------------------------------------------------

# Commands may need to know the format version.
set(CMAKE_IMPORT_FILE_VERSION 1)

# Import target "qelcore::sys" for configuration "RelWithDebInfo"
set_property(TARGET qelcore::sys APPEND PROPERTY IMPORTED_CONFIGURATIONS RELWITHDEBINFO)
set_target_properties(qelcore::sys PROPERTIES
  IMPORTED_LOCATION_RELWITHDEBINFO "${_IMPORT_PREFIX}/lib/libqelcore_sys.so.1.0.0"
  IMPORTED_SONAME_RELWITHDEBINFO "libqelcore_sys.so.1"
  )

list(APPEND _cmake_import_check_targets qelcore::sys )
list(APPEND _cmake_import_check_files_for_qelcore::sys "${_IMPORT_PREFIX}/lib/libqelcore_sys.so.1.0.0" )

# Import target "qelcore::util" for configuration "RelWithDebInfo"
set_property(TARGET qelcore::util APPEND PROPERTY IMPORTED_CONFIGURATIONS RELWITHDEBINFO)
set_target_properties(qelcore::util PROPERTIES
  IMPORTED_LOCATION_RELWITHDEBINFO "${_IMPORT_PREFIX}/lib/libqelcore_util.so.1.0.0"
  IMPORTED_SONAME_RELWITHDEBINFO "libqelcore_util.so.1"
  )

list(APPEND _cmake_import_check_targets qelcore::util )
list(APPEND _cmake_import_check_files_for_qelcore::util "${_IMPORT_PREFIX}/lib/libqelcore_util.so.1.0.0" )

# Import target "qelcore::comp" for configuration "RelWithDebInfo"
set_property(TARGET qelcore::comp APPEND PROPERTY IMPORTED_CONFIGURATIONS RELWITHDEBINFO)
set_target_properties(qelcore::comp PROPERTIES
  IMPORTED_LOCATION_RELWITHDEBINFO "${_IMPORT_PREFIX}/lib/libqelcore_comp.so.1.0.0"
  IMPORTED_SONAME_RELWITHDEBINFO "libqelcore_comp.so.1"
  )

list(APPEND _cmake_import_check_targets qelcore::comp )
list(APPEND _cmake_import_check_files_for_qelcore::comp "${_IMPORT_PREFIX}/lib/libqelcore_comp.so.1.0.0" )

# Import target "qelcore::gui_interf" for configuration "RelWithDebInfo"
set_property(TARGET qelcore::gui_interf APPEND PROPERTY IMPORTED_CONFIGURATIONS RELWITHDEBINFO)
set_target_properties(qelcore::gui_interf PROPERTIES
  IMPORTED_LOCATION_RELWITHDEBINFO "${_IMPORT_PREFIX}/lib/libqelcore_gui_interf.so.1.0.0"
  IMPORTED_SONAME_RELWITHDEBINFO "libqelcore_gui_interf.so.1"
  )

list(APPEND _cmake_import_check_targets qelcore::gui_interf )
list(APPEND _cmake_import_check_files_for_qelcore::gui_interf "${_IMPORT_PREFIX}/lib/libqelcore_gui_interf.so.1.0.0" )

# Import target "qelcore::gui_interf_wxtree" for configuration "RelWithDebInfo"
set_property(TARGET qelcore::gui_interf_wxtree APPEND PROPERTY IMPORTED_CONFIGURATIONS RELWITHDEBINFO)
set_target_properties(qelcore::gui_interf_wxtree PROPERTIES
  IMPORTED_LOCATION_RELWITHDEBINFO "${_IMPORT_PREFIX}/lib/libqelcore_gui_interf_wxtree.so.1.0.0"
  IMPORTED_SONAME_RELWITHDEBINFO "libqelcore_gui_interf_wxtree.so.1"
  )

list(APPEND _cmake_import_check_targets qelcore::gui_interf_wxtree )
list(APPEND _cmake_import_check_files_for_qelcore::gui_interf_wxtree "${_IMPORT_PREFIX}/lib/libqelcore_gui_interf_wxtree.so.1.0.0" )

# Import target "qelcore::gui_module_host" for configuration "RelWithDebInfo"
set_property(TARGET qelcore::gui_module_host APPEND PROPERTY IMPORTED_CONFIGURATIONS RELWITHDEBINFO)
set_target_properties(qelcore::gui_module_host PROPERTIES
  IMPORTED_LOCATION_RELWITHDEBINFO "${_IMPORT_PREFIX}/lib/libqelcore_gui_modhost.so.1.0.0"
  IMPORTED_SONAME_RELWITHDEBINFO "libqelcore_gui_modhost.so.1"
  )

list(APPEND _cmake_import_check_targets qelcore::gui_module_host )
list(APPEND _cmake_import_check_files_for_qelcore::gui_module_host "${_IMPORT_PREFIX}/lib/libqelcore_gui_modhost.so.1.0.0" )

# Import target "qelcore::gui_interf_testing" for configuration "RelWithDebInfo"
set_property(TARGET qelcore::gui_interf_testing APPEND PROPERTY IMPORTED_CONFIGURATIONS RELWITHDEBINFO)
set_target_properties(qelcore::gui_interf_testing PROPERTIES
  IMPORTED_LINK_INTERFACE_LANGUAGES_RELWITHDEBINFO "CXX"
  IMPORTED_LOCATION_RELWITHDEBINFO "${_IMPORT_PREFIX}/lib/libqelcore_gui_interf_testing.a"
  )

list(APPEND _cmake_import_check_targets qelcore::gui_interf_testing )
list(APPEND _cmake_import_check_files_for_qelcore::gui_interf_testing "${_IMPORT_PREFIX}/lib/libqelcore_gui_interf_testing.a" )

# Commands beyond this point should not need to know the version.
set(CMAKE_IMPORT_FILE_VERSION)
