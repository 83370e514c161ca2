/*
 * Passes engine allocations on to the default hooks and keeps one shared count, raised for a block
 * handed out and lowered for a block taken back. Install points the engine's four hook pointers at
 * these wrappers, and LiveBlocks reads the count.
 */
#include "editor_heap.h"

#include <atomic>

#include "sys/sys_heap.h"

namespace {

std::atomic<long> g_Live{0};

void* CountingNew(unsigned int size) {
  void* block = qel_SysNewDefault(size);
  // A failed allocation is not counted, matching the deletes, which skip null.
  if (block != nullptr) g_Live.fetch_add(1, std::memory_order_relaxed);
  return block;
}

void CountingDelete(void* block) {
  if (block != nullptr) g_Live.fetch_sub(1, std::memory_order_relaxed);
  qel_SysDeleteDefault(block);
}

void* CountingNewArray(unsigned int size, const char* file, int line) {
  void* block = qel_SysNewArrayInfoDefault(size, file, line);
  if (block != nullptr) g_Live.fetch_add(1, std::memory_order_relaxed);
  return block;
}

void CountingDeleteArray(void* block) {
  if (block != nullptr) g_Live.fetch_sub(1, std::memory_order_relaxed);
  qel_SysDeleteArrayDefault(block);
}

}  // namespace

void qel_CEditorHeap::Install() {
  qel_SysNewFunc = CountingNew;
  qel_SysDeleteFunc = CountingDelete;
  qel_SysNewArrayInfoFunc = CountingNewArray;
  qel_SysDeleteArrayFunc = CountingDeleteArray;
}

long qel_CEditorHeap::LiveBlocks() {
  return g_Live.load(std::memory_order_relaxed);
}
