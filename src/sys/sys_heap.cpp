/*
 * Backs the replaceable heap hooks with malloc and free.
 */
#include "sys/sys_heap.h"

#include <cstdlib>

extern "C" {

// malloc(0) may answer null, which would read as exhaustion, so zero becomes one byte.
void* qel_SysNewDefault(unsigned int size) {
  return std::malloc(size == 0 ? 1u : size);
}

void qel_SysDeleteDefault(void* block) { std::free(block); }

void* qel_SysNewArrayInfoDefault(unsigned int size, const char*, int) {
  return std::malloc(size == 0 ? 1u : size);
}

void qel_SysDeleteArrayDefault(void* block) { std::free(block); }

// Constant-initialised, so set before this library's dynamic initialisers run.
qel_SysNewFuncType qel_SysNewFunc = qel_SysNewDefault;
qel_SysDeleteFuncType qel_SysDeleteFunc = qel_SysDeleteDefault;
qel_SysNewArrayInfoFuncType qel_SysNewArrayInfoFunc =
    qel_SysNewArrayInfoDefault;
qel_SysDeleteArrayFuncType qel_SysDeleteArrayFunc = qel_SysDeleteArrayDefault;
}
