src/CMakeFiles/qelcore_gui_interf.dir/gui/interf/gui_interf_versioncheck.cpp.o: \
 /work/wt/modauth21/src/gui/interf/gui_interf_versioncheck.cpp \
 /usr/include/stdc-predef.h /work/wt/modauth21/src/sys/sys_versioncheck.h \
 /work/wt/modauth21/src/sys/sys_api.h
