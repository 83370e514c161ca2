/*
 * Swaps the engine's four heap hooks for counting ones while one object lives. The static hooks
 * reach that object through g_Heap and pass on to Give and Take. Give stores both sizes in front
 * of the block, because the delete hooks receive only a pointer.
 */
#include "bench_heap.h"

#include <malloc.h>

#include <cstdlib>
#include <cstring>

namespace {

qel_CBenchHeap* g_Heap = nullptr;

// Header in front of each block: the requested size and the usable size a
// plain malloc of that size gets. 16 bytes keep the caller's block aligned.
struct Header {
  unsigned long long size;
  unsigned long long usable;
};
static_assert(sizeof(Header) == 16, "the header keeps 16-byte alignment");

}  // namespace

qel_CBenchHeap::qel_CBenchHeap()
    : m_OldNew(qel_SysNewFunc), m_OldDelete(qel_SysDeleteFunc),
      m_OldNewArray(qel_SysNewArrayInfoFunc),
      m_OldDeleteArray(qel_SysDeleteArrayFunc) {
  // Set before the hooks go in, since they use it without a null check.
  g_Heap = this;
  qel_SysNewFunc = &New;
  qel_SysDeleteFunc = &Delete;
  qel_SysNewArrayInfoFunc = &NewArray;
  qel_SysDeleteArrayFunc = &DeleteArray;
}

qel_CBenchHeap::~qel_CBenchHeap() {
  qel_SysNewFunc = m_OldNew;
  qel_SysDeleteFunc = m_OldDelete;
  qel_SysNewArrayInfoFunc = m_OldNewArray;
  qel_SysDeleteArrayFunc = m_OldDeleteArray;
  g_Heap = nullptr;
}

void* qel_CBenchHeap::New(unsigned int size) { return g_Heap->Give(size); }
void qel_CBenchHeap::Delete(void* block) { g_Heap->Take(block); }
void* qel_CBenchHeap::NewArray(unsigned int size, const char*, int) {
  return g_Heap->Give(size);
}
void qel_CBenchHeap::DeleteArray(void* block) { g_Heap->Take(block); }

void* qel_CBenchHeap::Give(unsigned int size) {
  void* raw = std::malloc(sizeof(Header) + size);
  if (raw == nullptr) return nullptr;
  // Measured on a second block without the header, which would otherwise distort the rounding. For
  // size 24, raw takes 40 bytes but the probe takes 24. A failed probe counts as 0 usable bytes.
  void* probe = std::malloc(size == 0 ? 1 : size);
  const unsigned long long usable = probe != nullptr ? malloc_usable_size(probe) : 0;
  std::free(probe);
  Header header{size, usable};
  std::memcpy(raw, &header, sizeof header);
  ++m_LiveBlocks;
  m_LiveBytes += static_cast<long long>(size);
  m_LiveUsable += static_cast<long long>(usable);
  return static_cast<char*>(raw) + sizeof(Header);
}

void qel_CBenchHeap::Take(void* block) {
  if (block == nullptr) return;
  void* raw = static_cast<char*>(block) - sizeof(Header);
  Header header;
  std::memcpy(&header, raw, sizeof header);
  --m_LiveBlocks;
  m_LiveBytes -= static_cast<long long>(header.size);
  // Subtracts the stored figure rather than probing again, so it cancels exactly what Give added.
  m_LiveUsable -= static_cast<long long>(header.usable);
  std::free(raw);
}
