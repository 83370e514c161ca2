src/CMakeFiles/qelcore_sys.dir/sys/unicode/sys_unicode_cpu.cpp.o: \
 /work/wt/modauth21/src/sys/unicode/sys_unicode_cpu.cpp \
 /usr/include/stdc-predef.h \
 /work/wt/modauth21/src/sys/unicode/sys_unicode_cpu.h
