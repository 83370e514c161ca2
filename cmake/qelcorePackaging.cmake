# Debian packages of the install tree, one per install component:
#
#   runtime -> libqelcore<soname major>  every shared library and its soname link
#   dev     -> libqelcore-dev           headers, CMake package, pkg-config files,
#                                       unversioned .so links, static kits
#   editor  -> qelcore-editor           the sample editor, its modules, its
#                                       sample project, manual page, menu
#                                       entry and icon
#
# CPack's DEB generator builds them from the same install() rules that
# `cmake --install` follows, so the packages cannot drift from the install
# tree that the consumer test checks, and no second list of files (a debian/
# folder) has to be kept. Dependencies on system libraries are computed by
# dpkg-shlibdeps; the packages' dependencies on each other come from the
# component graph below and pin the same version. scripts/package.sh is the
# command that builds them.
set(QEL_DEB_RUNTIME libqelcore${PROJECT_VERSION_MAJOR})
set(QEL_DEB_DEV libqelcore-dev)
set(QEL_DEB_EDITOR qelcore-editor)
set(QEL_DEB_CONTACT "qelcore developers <qelcore-dev@lists.qelcore.org>")

# Every package carries its copyright file and changelog in its doc folder.
string(TIMESTAMP qel_deb_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
foreach(pkg ${QEL_DEB_RUNTIME} ${QEL_DEB_DEV} ${QEL_DEB_EDITOR})
  set(QEL_DEB_PACKAGE ${pkg})
  set(qel_deb_doc ${PROJECT_BINARY_DIR}/debian-doc/${pkg})
  configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in
    ${qel_deb_doc}/changelog @ONLY)
  execute_process(COMMAND gzip -9nf ${qel_deb_doc}/changelog)
  if(pkg STREQUAL QEL_DEB_RUNTIME)
    set(component runtime)
  elseif(pkg STREQUAL QEL_DEB_DEV)
    set(component dev)
  else()
    set(component editor)
  endif()
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright
    ${qel_deb_doc}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${pkg} COMPONENT ${component})
endforeach()

# dpkg-shlibdeps resolves the packages' own libraries in the build tree: the
# folders of every shared library target.
function(qel_shared_library_dirs out dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "SHARED_LIBRARY" OR type STREQUAL "MODULE_LIBRARY")
      get_target_property(bin ${t} BINARY_DIR)
      list(APPEND dirs ${bin})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    qel_shared_library_dirs(sub_dirs ${sub})
    list(APPEND dirs ${sub_dirs})
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  set(${out} ${dirs} PARENT_SCOPE)
endfunction()
qel_shared_library_dirs(QEL_DEB_LIBRARY_DIRS ${PROJECT_SOURCE_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qelcore)
set(CPACK_PACKAGE_VENDOR "qelcore developers")
set(CPACK_PACKAGE_CONTACT ${QEL_DEB_CONTACT})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# Each package's description starts with its own synopsis line, not the
# project's.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://qelcore.org/")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime dev editor)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${QEL_DEB_LIBRARY_DIRS})
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${QEL_DEB_RUNTIME})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
# A shlibs file, so that packages built against these libraries depend on
# this package at this version or later (same soname, compatible ABI).
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
# The symbols file (expanded by scripts/package.sh from the template that
# scripts/symbols.sh keeps) lets a package built against ours depend on the
# oldest release with the symbols it uses. The
# loader's cache is refreshed through dpkg's ldconfig trigger, not by
# maintainer scripts (scripts/package.sh drops the ones CPack writes).
# libqelcore_comp calls nothing of the C library itself (its override says
# so).
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA
  ${CMAKE_CURRENT_LIST_DIR}/debian/triggers)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/runtime.lintian-overrides.in
  ${PROJECT_BINARY_DIR}/debian-doc/${QEL_DEB_RUNTIME}.lintian-overrides @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/debian-doc/${QEL_DEB_RUNTIME}.lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
  RENAME ${QEL_DEB_RUNTIME} COMPONENT runtime)
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION
  "editor/module contract of the qelcore engine - shared libraries
The shared libraries of qelcore: the editor/module contract
(qelcore_gui_interf) with the engine layer it compiles against (qelcore_sys,
qelcore_util, qelcore_comp) and the tree facade over a wxTreeCtrl
(qelcore_gui_interf_wxtree). An editor and its modules load them at run time.")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME ${QEL_DEB_DEV})
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "libwxgtk3.2-dev")
set(CPACK_COMPONENT_DEV_DEPENDS runtime)
set(CPACK_COMPONENT_DEV_DESCRIPTION
  "editor/module contract of the qelcore engine - development files
Headers, the CMake package (find_package(qelcore)) and pkg-config files of the
qelcore libraries, for building editor modules and editors against them.")

set(CPACK_DEBIAN_EDITOR_PACKAGE_NAME ${QEL_DEB_EDITOR})
set(CPACK_DEBIAN_EDITOR_PACKAGE_SECTION devel)
set(CPACK_COMPONENT_EDITOR_DEPENDS runtime)
set(CPACK_COMPONENT_EDITOR_DESCRIPTION
  "sample resource editor on the qelcore editor/module contract
qel_editor shows a project folder as a resource tree, each item bound to the
node its kind created, with the selected item's editing view and property
panel; its kinds are modules. 'qel_editor --self-test' runs every kind's self
test headless.")

include(CPack)
