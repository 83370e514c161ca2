src/CMakeFiles/qelcore_util.dir/util/base/util_rtti.cpp.o: \
 /work/wt/modauth21/src/util/base/util_rtti.cpp \
 /usr/include/stdc-predef.h /work/wt/modauth21/src/util/base/util_rtti.h \
 /work/wt/modauth21/src/util/base/util_api.h
