# This file will be configured to contain variables for CPack. These variables
# should be set in the CMake list file of the project before CPack module is
# included. The list of available CPACK_xxx variables and their associated
# documentation may be obtained using
#  cpack --help-variable-list
#
# Some variables are common to all generators (e.g. CPACK_PACKAGE_NAME)
# and some are specific to a generator
# (e.g. CPACK_NSIS_EXTRA_INSTALL_COMMANDS). The generator specific variables
# usually begin with CPACK_<GENNAME>_xxxx.


set(CPACK_BUILD_SOURCE_DIRS "/work/wt/modauth21;/work/wt/modauth21/build-abi")
set(CPACK_CMAKE_GENERATOR "Unix Makefiles")
set(CPACK_COMPONENTS_ALL "runtime;dev;editor")
set(CPACK_COMPONENTS_ALL_SET_BY_USER "TRUE")
set(CPACK_COMPONENT_DEV_DEPENDS "runtime")
set(CPACK_COMPONENT_DEV_DESCRIPTION "editor/module contract of the qelcore engine - development files
Headers, the CMake package (find_package(qelcore)) and pkg-config files of the
qelcore libraries, for building editor modules and editors against them.")
set(CPACK_COMPONENT_EDITOR_DEPENDS "runtime")
set(CPACK_COMPONENT_EDITOR_DESCRIPTION "sample resource editor on the qelcore editor/module contract
qel_editor shows a project folder as a resource tree, each item bound to the
node its kind created, with the selected item's editing view and property
panel; its kinds are modules. 'qel_editor --self-test' runs every kind's self
test headless.")
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION "editor/module contract of the qelcore engine - shared libraries
The shared libraries of qelcore: the editor/module contract
(qelcore_gui_interf) with the engine layer it compiles against (qelcore_sys,
qelcore_util, qelcore_comp) and the tree facade over a wxTreeCtrl
(qelcore_gui_interf_wxtree). An editor and its modules load them at run time.")
set(CPACK_COMPONENT_UNSPECIFIED_HIDDEN "TRUE")
set(CPACK_COMPONENT_UNSPECIFIED_REQUIRED "TRUE")
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "libwxgtk3.2-dev")
set(CPACK_DEBIAN_DEV_PACKAGE_NAME "libqelcore-dev")
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION "libdevel")
set(CPACK_DEBIAN_EDITOR_PACKAGE_NAME "qelcore-editor")
set(CPACK_DEBIAN_EDITOR_PACKAGE_SECTION "devel")
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS "ON")
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION "ON")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS "ON")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "qelcore developers <qelcore-dev@lists.qelcore.org>")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS "ON")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "/work/wt/modauth21/build-abi/src;/work/wt/modauth21/build-abi/src/gui/wxtree;/work/wt/modauth21/build-abi/src/gui/modhost")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA "/work/wt/modauth21/cmake/debian/triggers")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME "libqelcore1")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION "libs")
set(CPACK_DEB_COMPONENT_INSTALL "ON")
set(CPACK_DEFAULT_PACKAGE_DESCRIPTION_FILE "/usr/share/cmake-3.25/Templates/CPack.GenericDescription.txt")
set(CPACK_DEFAULT_PACKAGE_DESCRIPTION_SUMMARY "qelcore built using CMake")
set(CPACK_GENERATOR "DEB")
set(CPACK_INSTALL_CMAKE_PROJECTS "/work/wt/modauth21/build-abi;qelcore;ALL;/")
set(CPACK_INSTALL_PREFIX "/usr/local")
set(CPACK_MODULE_PATH "/work/wt/modauth21/cmake")
set(CPACK_NSIS_DISPLAY_NAME "qelcore 1.0.0")
set(CPACK_NSIS_INSTALLER_ICON_CODE "")
set(CPACK_NSIS_INSTALLER_MUI_ICON_CODE "")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES")
set(CPACK_NSIS_PACKAGE_NAME "qelcore 1.0.0")
set(CPACK_NSIS_UNINSTALL_NAME "Uninstall")
set(CPACK_OBJCOPY_EXECUTABLE "/usr/bin/objcopy")
set(CPACK_OBJDUMP_EXECUTABLE "/usr/bin/objdump")
set(CPACK_OUTPUT_CONFIG_FILE "/work/wt/modauth21/build-abi/CPackConfig.cmake")
set(CPACK_PACKAGE_CONTACT "qelcore developers <qelcore-dev@lists.qelcore.org>")
set(CPACK_PACKAGE_DEFAULT_LOCATION "/")
set(CPACK_PACKAGE_DESCRIPTION_FILE "/usr/share/cmake-3.25/Templates/CPack.GenericDescription.txt")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
set(CPACK_PACKAGE_DIRECTORY "/work/wt/modauth21/build-abi/packages")
set(CPACK_PACKAGE_FILE_NAME "qelcore-1.0.0-Linux")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://qelcore.org/")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "qelcore 1.0.0")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "qelcore 1.0.0")
set(CPACK_PACKAGE_NAME "qelcore")
set(CPACK_PACKAGE_RELOCATABLE "true")
set(CPACK_PACKAGE_VENDOR "qelcore developers")
set(CPACK_PACKAGE_VERSION "1.0.0")
set(CPACK_PACKAGE_VERSION_MAJOR "1")
set(CPACK_PACKAGE_VERSION_MINOR "0")
set(CPACK_PACKAGE_VERSION_PATCH "0")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr/local")
set(CPACK_READELF_EXECUTABLE "/usr/bin/readelf")
set(CPACK_RESOURCE_FILE_LICENSE "/usr/share/cmake-3.25/Templates/CPack.GenericLicense.txt")
set(CPACK_RESOURCE_FILE_README "/usr/share/cmake-3.25/Templates/CPack.GenericDescription.txt")
set(CPACK_RESOURCE_FILE_WELCOME "/usr/share/cmake-3.25/Templates/CPack.GenericWelcome.txt")
set(CPACK_SET_DESTDIR "OFF")
set(CPACK_SOURCE_GENERATOR "TBZ2;TGZ;TXZ;TZ")
set(CPACK_SOURCE_OUTPUT_CONFIG_FILE "/work/wt/modauth21/build-abi/CPackSourceConfig.cmake")
set(CPACK_SOURCE_RPM "OFF")
set(CPACK_SOURCE_TBZ2 "ON")
set(CPACK_SOURCE_TGZ "ON")
set(CPACK_SOURCE_TXZ "ON")
set(CPACK_SOURCE_TZ "ON")
set(CPACK_SOURCE_ZIP "OFF")
set(CPACK_STRIP_FILES "ON")
set(CPACK_SYSTEM_NAME "Linux")
set(CPACK_THREADS "1")
set(CPACK_TOPLEVEL_TAG "Linux")
set(CPACK_WIX_SIZEOF_VOID_P "8")

if(NOT CPACK_PROPERTIES_FILE)
  set(CPACK_PROPERTIES_FILE "/work/wt/modauth21/build-abi/CPackProperties.cmake")
endif()

if(EXISTS ${CPACK_PROPERTIES_FILE})
  include(${CPACK_PROPERTIES_FILE})
endif()
