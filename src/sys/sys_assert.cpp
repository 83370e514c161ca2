/*
 * Defines the replaceable assertion hook and its fatal default.
 */
#include "sys/sys_assert.h"

#include <cstdio>
#include <cstdlib>

extern "C" {

void qel_SysAssertDefault(const char* file, int line, const char* text) {
  // Passing null to %s is undefined, hence the substitutes.
  std::fprintf(stderr, "qelcore assertion failed: %s:%d: %s\n",
               file != nullptr ? file : "?", line,
               text != nullptr ? text : "");
  std::abort();
}

qel_SysAssertFuncType qel_SysAssertFunc = qel_SysAssertDefault;
}
