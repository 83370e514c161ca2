// Counting engine heap hooks for the memory benchmark.
//
// qel_CBenchHeap installs the four hooks of sys/sys_heap.h for its lifetime
// and restores the previous ones. Each block carries a small header with its
// requested size, so live bytes are exact; the usable size that the C heap
// gives each block is summed as well, to show the allocator's rounding.
// One thread; blocks must be given and taken back while it is installed.
#ifndef QEL_BENCH_BENCH_HEAP_H
#define QEL_BENCH_BENCH_HEAP_H

#include "sys/sys_heap.h"

class qel_CBenchHeap {
 public:
  qel_CBenchHeap();
  ~qel_CBenchHeap();
  qel_CBenchHeap(const qel_CBenchHeap&) = delete;
  qel_CBenchHeap& operator=(const qel_CBenchHeap&) = delete;

  long long LiveBlocks() const { return m_LiveBlocks; }
  // Bytes requested by the live blocks.
  long long LiveBytes() const { return m_LiveBytes; }
  // What the C heap would hand out for the same requests without our header:
  // malloc_usable_size of a block of each requested size.
  long long LiveUsableBytes() const { return m_LiveUsable; }

 private:
  static void* New(unsigned int size);
  static void Delete(void* block);
  static void* NewArray(unsigned int size, const char* file, int line);
  static void DeleteArray(void* block);
  void* Give(unsigned int size);
  void Take(void* block);

  qel_SysNewFuncType m_OldNew;
  qel_SysDeleteFuncType m_OldDelete;
  qel_SysNewArrayInfoFuncType m_OldNewArray;
  qel_SysDeleteArrayFuncType m_OldDeleteArray;
  long long m_LiveBlocks = 0;
  long long m_LiveBytes = 0;
  long long m_LiveUsable = 0;
};

#endif
