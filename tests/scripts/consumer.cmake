# The consumer check: install the package, move it elsewhere, build the
# out-of-tree module in tests/consumer/module against it with find_package
# and, separately, with the flags pkg-config gives, and run both builds.
#
# The check itself (cmake -D... -P consumer.cmake), run by
# the test that tests/consumer/consumer.cmake registers.

include(${CMAKE_CURRENT_LIST_DIR}/script_run.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(installed ${WORK_DIR}/installed)
set(prefix ${WORK_DIR}/moved)

if(CONFIG)
  set(config_arg --config ${CONFIG})
endif()
qel_script_run("install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${installed}
  ${config_arg})
# A relocatable package works wherever it lands.
file(RENAME ${installed} ${prefix})

file(GLOB_RECURSE package_files ${prefix}/*.cmake ${prefix}/*.pc)
if(NOT package_files)
  message(FATAL_ERROR "no package files installed under ${prefix}")
endif()
foreach(f ${package_files})
  file(READ ${f} text)
  foreach(tree ${installed} ${BUILD_DIR} ${SOURCE_DIR})
    string(FIND "${text}" "${tree}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "${f} names the path ${tree}")
    endif()
  endforeach()
endforeach()

# The CMake package.
set(module_build ${WORK_DIR}/module-build)
qel_script_run("configuring the module" ${CMAKE_COMMAND} -S ${MODULE_DIR}
  -B ${module_build} -G ${GENERATOR} -DCMAKE_PREFIX_PATH=${prefix}
  -DCMAKE_BUILD_TYPE=${CONFIG} -DCMAKE_CXX_COMPILER=${CXX}
  "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${LINKER_FLAGS}")
qel_script_run("building the module" ${CMAKE_COMMAND} --build ${module_build}
  ${config_arg})
# The package names the editor and the modules folder where it landed (the
# editor is installed with examples, as the Debian packages install it).
file(STRINGS ${module_build}/package_vars.txt vars)
set(want_editor "editor=qelcore_EDITOR-NOTFOUND")
if(EXISTS ${prefix}/bin/qel_editor)
  set(want_editor "editor=${prefix}/bin/qel_editor")
endif()
foreach(want "${want_editor}" "modules=${prefix}/lib/qelcore/modules")
  list(FIND vars "${want}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the package says ${vars}; expected ${want}")
  endif()
endforeach()
find_program(module_exe qel_consumer_module PATHS ${module_build}
  ${module_build}/${CONFIG} NO_DEFAULT_PATH REQUIRED)
qel_script_run("running the module" ${module_exe})

# The pkg-config file: the include folder of the moved package, and flags
# enough to build and link the module by hand.
find_program(pkg_config NAMES pkg-config pkgconf REQUIRED)
set(ENV{PKG_CONFIG_PATH} ${prefix}/lib/pkgconfig)
qel_script_run("pkg-config --cflags" ${pkg_config} --cflags qelcore)
separate_arguments(cflags UNIX_COMMAND "${run_out}")
qel_script_run("pkg-config --libs" ${pkg_config} --libs qelcore)
separate_arguments(libs UNIX_COMMAND "${run_out}")

set(include_dir "")
foreach(flag ${cflags})
  if(flag MATCHES "^-I(.*qelcore)$")
    file(REAL_PATH "${CMAKE_MATCH_1}" include_dir)
  endif()
endforeach()
file(REAL_PATH ${prefix}/include/qelcore expected_include)
if(NOT include_dir STREQUAL expected_include)
  message(FATAL_ERROR
    "pkg-config names '${include_dir}', not ${expected_include}: ${cflags}")
endif()

# Asked to take the prefix from where the file lies, pkg-config names the
# folder literally.
qel_script_run("pkg-config --define-prefix" ${pkg_config} --define-prefix --cflags qelcore)
separate_arguments(defined UNIX_COMMAND "${run_out}")
list(FIND defined "-I${prefix}/include/qelcore" at)
if(at EQUAL -1)
  message(FATAL_ERROR "pkg-config --define-prefix gives ${defined}")
endif()

separate_arguments(cxx_flags UNIX_COMMAND "${CXX_FLAGS}")
separate_arguments(linker_flags UNIX_COMMAND "${LINKER_FLAGS}")
set(pc_exe ${WORK_DIR}/pc_module)
qel_script_run("building the module with pkg-config's flags" ${CXX} -std=c++17
  ${cxx_flags} ${cflags} ${MODULE_DIR}/module.cpp -o ${pc_exe}
  ${linker_flags} ${libs} -Wl,-rpath,${prefix}/lib)
qel_script_run("running the pkg-config build" ${pc_exe})

# One pkg-config file per installed library: each library is named by the
# file of its own name, and the host and the testing kit link by their
# files' flags alone.
file(GLOB installed_libs RELATIVE ${prefix}/lib ${prefix}/lib/libqelcore*.so
  ${prefix}/lib/libqelcore*.a)
list(LENGTH installed_libs lib_cnt)
if(lib_cnt LESS 7)
  message(FATAL_ERROR "expected the seven libraries in ${prefix}/lib: ${installed_libs}")
endif()
foreach(lib ${installed_libs})
  string(REGEX REPLACE "^lib(.*)\\.(so|a)$" "\\1" name ${lib})
  string(REPLACE "_" "-" pc ${name})
  qel_script_run("pkg-config --libs ${pc}" ${pkg_config} --libs ${pc})
  if(NOT run_out MATCHES "-l${name}( |$)")
    message(FATAL_ERROR "${pc}.pc does not link ${lib}: ${run_out}")
  endif()
endforeach()
# The module host's earlier name still gives its library.
qel_script_run("pkg-config --libs qelcore-gui-module-host" ${pkg_config} --libs
  qelcore-gui-module-host)
if(NOT run_out MATCHES "-lqelcore_gui_modhost( |$)")
  message(FATAL_ERROR "qelcore-gui-module-host.pc does not link the host: ${run_out}")
endif()
set(kit_src ${WORK_DIR}/pc_kit.cpp)
file(WRITE ${kit_src} [=[
#include "gui/modhost/gui_modhost_host.h"
#include "gui/testing/gui_testing_env.h"
int main() {
  qel_CGuiTestingEnv env;
  qel_CGuiModHost host;
  return env.EnvGetProjectPath().GetLen() > 0 && host.ModHostGetCnt() == 0 ? 0 : 1;
}
]=])
qel_script_run("pkg-config --cflags --libs of the host and the kit" ${pkg_config}
  --cflags --libs qelcore-gui-modhost qelcore-gui-interf-testing)
separate_arguments(kit_flags UNIX_COMMAND "${run_out}")
qel_script_run("building with the host's and the kit's pkg-config flags"
  ${CXX} -std=c++17 ${cxx_flags} ${kit_src} -o ${WORK_DIR}/pc_kit
  ${linker_flags} ${kit_flags} -Wl,-rpath,${prefix}/lib)
qel_script_run("running the host and kit build" ${WORK_DIR}/pc_kit)
