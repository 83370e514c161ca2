// Engine C-string helpers.
#ifndef QEL_SYS_SYS_STRING_H
#define QEL_SYS_SYS_STRING_H

#include "sys/sys_api.h"

extern "C" {

// Number of bytes before the terminating zero. Null counts as empty (0); a
// text longer than INT_MAX bytes is measured as INT_MAX, silently, so code
// that copies by this length cuts such a text after INT_MAX bytes.
QEL_SYS_API int qel_SysStrlen(const char* chars);

}

#endif
