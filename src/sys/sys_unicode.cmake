# The character converter's sources: qel_add_unicode_kernels(<target>
# [PORTABLE]) adds them to a target (the system library, and the tests and
# fuzz targets that run each path). The entry points, the dispatch unit and
# the scalar kernels always; on x86-64, unless PORTABLE, the vector kernels
# too, each file compiled for its own instruction set. Only the dispatch unit
# refers to a vector kernel, and only after checking that the CPU has its
# instruction set, so nothing built with -mavx2 or -mavx512* runs on a CPU
# without it. The compile options are set for the calling directory.
function(qel_add_unicode_kernels target)
  cmake_parse_arguments(U "PORTABLE" "" "" ${ARGN})
  set(dir ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
  target_sources(${target} PRIVATE ${dir}/sys_unicode.cpp
    ${dir}/sys_unicode_dispatch.cpp
    ${dir}/sys_unicode_8to16_scalar.cpp ${dir}/sys_unicode_16to8_scalar.cpp)
  if(U_PORTABLE OR QEL_PORTABLE_SCALAR OR
     NOT CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
    return()
  endif()
  target_compile_definitions(${target} PRIVATE QEL_SYS_UNICODE_X86
    QEL_SYS_UNICODE_AVX2 QEL_SYS_UNICODE_AVX512)
  target_sources(${target} PRIVATE
    ${dir}/sys_unicode_8to16_sse2.cpp ${dir}/sys_unicode_16to8_sse2.cpp
    ${dir}/sys_unicode_8to16_avx2.cpp ${dir}/sys_unicode_16to8_avx2.cpp
    ${dir}/sys_unicode_8to16_avx512_count.cpp ${dir}/sys_unicode_8to16_avx512_fill.cpp
    ${dir}/sys_unicode_16to8_avx512.cpp)
  set_source_files_properties(
    ${dir}/sys_unicode_8to16_avx2.cpp ${dir}/sys_unicode_16to8_avx2.cpp
    PROPERTIES COMPILE_OPTIONS "-mavx2;-mbmi2;-mpopcnt")
  # What the dispatch checks before it hands out these kernels. GCC 12 warns
  # of the placeholder operand that its own AVX-512 intrinsics leave
  # undefined on purpose; that warning is off for these files only.
  set_source_files_properties(
    ${dir}/sys_unicode_8to16_avx512_count.cpp ${dir}/sys_unicode_8to16_avx512_fill.cpp
    ${dir}/sys_unicode_16to8_avx512.cpp
    PROPERTIES COMPILE_OPTIONS
    "-mavx512f;-mavx512bw;-mavx512vl;-mavx512vbmi;-mavx512vbmi2;-mbmi2;-mpopcnt;$<$<CXX_COMPILER_ID:GNU>:-Wno-uninitialized;-Wno-maybe-uninitialized>")
endfunction()
