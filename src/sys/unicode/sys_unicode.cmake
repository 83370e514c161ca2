# The character converter's sources: qel_add_unicode_kernels(<target>
# [PORTABLE]) adds them to a target (the system library, and the tests,
# benchmarks and fuzz targets that run each path). The entry points, the
# chooser, the table of CPU features and the scalar kernels always; on
# x86-64, unless PORTABLE, the vector kernels too, each file compiled for its
# own instruction set. Only the chooser refers to a vector kernel, and only
# after checking that the CPU has every feature of its row in the table
# (sys_unicode_cpu.cpp), so nothing built with -mavx2 or -mavx512* runs on a
# CPU without it. The compile options are set for the calling directory.

function(qel_add_unicode_kernels target)
  cmake_parse_arguments(U "PORTABLE" "" "" ${ARGN})
  # The flags of each instruction set's kernel files: the features of its row
  # in the table of sys_unicode_cpu.cpp. GCC 12 warns of the placeholder
  # operand that its own AVX-512 intrinsics leave undefined on purpose; that
  # warning is off for those files only.
  set(FLAGS_sse2 "")
  set(FLAGS_avx2 "-mavx2;-mbmi2;-mpopcnt")
  set(FLAGS_avx512
    "-mavx2;-mavx512f;-mavx512bw;-mavx512vl;-mavx512vbmi;-mavx512vbmi2;-mbmi2;-mpopcnt;$<$<CXX_COMPILER_ID:GNU>:-Wno-uninitialized;-Wno-maybe-uninitialized>")

  # The kernel files of each instruction set.
  set(FILES_scalar sys_unicode_8to16_scalar.cpp sys_unicode_16to8_scalar.cpp
    sys_unicode_wide_scalar.cpp sys_unicode_narrow_scalar.cpp)
  set(FILES_sse2 sys_unicode_8to16_sse2.cpp sys_unicode_16to8_sse2.cpp
    sys_unicode_wide_sse2.cpp sys_unicode_narrow_sse2.cpp)
  set(FILES_avx2 sys_unicode_8to16_avx2.cpp sys_unicode_8to16_avx2_count.cpp
    sys_unicode_8to16_avx2_runs.cpp sys_unicode_8to16_avx2_fill.cpp
    sys_unicode_16to8_avx2.cpp
    sys_unicode_wide_avx2.cpp sys_unicode_narrow_avx2.cpp)
  set(FILES_avx512 sys_unicode_8to16_avx512_count.cpp
    sys_unicode_8to16_avx512_fill.cpp sys_unicode_16to8_avx512.cpp sys_unicode_wide_avx512.cpp
    sys_unicode_narrow_avx512.cpp)

  set(dir ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
  set(isas scalar)
  if(NOT (U_PORTABLE OR QEL_PORTABLE_SCALAR OR
          NOT CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$"))
    list(APPEND isas sse2 avx2 avx512)
    target_compile_definitions(${target} PRIVATE QEL_SYS_UNICODE_X86)
  endif()
  target_sources(${target} PRIVATE ${dir}/sys_unicode.cpp ${dir}/sys_unicode_dispatch.cpp
    ${dir}/sys_unicode_cpu.cpp)
  foreach(isa ${isas})
    foreach(file ${FILES_${isa}})
      target_sources(${target} PRIVATE ${dir}/${file})
      if(FLAGS_${isa})
        set_source_files_properties(${dir}/${file} PROPERTIES
          COMPILE_OPTIONS "${FLAGS_${isa}}")
      endif()
    endforeach()
  endforeach()
endfunction()
