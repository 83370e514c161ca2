/*
 * Routes the engine's four allocation hooks to the heap in g_Current, which puts a tagged header
 * before each block. Give and Take do the counting and recording, and ShouldFail decides whether a
 * request is made to fail. Each heap saves the hooks and the heap it found and puts them back when
 * it ends, so nested heaps must end in reverse order.
 */
#include "gui/testing/gui_testing_heap.h"

#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

qel_CGuiTestingHeap* g_Current = nullptr;

// The header in front of every block: a tag for the kind of hook that gave
// it, and the requested size.
struct BlockHeader {
  std::uint32_t tag;
  std::uint32_t size;
  std::uint64_t pad;  // keeps the caller's block 16-byte aligned
};
constexpr std::uint32_t kObjectTag = 0x0B1EC7u;
constexpr std::uint32_t kArrayTag = 0xA77A1u;
constexpr std::uint32_t kDeadTag = 0xDEADu;

}  // namespace

qel_CGuiTestingHeap::qel_CGuiTestingHeap()
    : m_OldNew(qel_SysNewFunc), m_OldDelete(qel_SysDeleteFunc),
      m_OldNewArray(qel_SysNewArrayInfoFunc),
      m_OldDeleteArray(qel_SysDeleteArrayFunc), m_Outer(g_Current) {
  // Set before the hooks are installed, since they use g_Current without a null check; the
  // destructor undoes it in the opposite order.
  g_Current = this;
  qel_SysNewFunc = New;
  qel_SysDeleteFunc = Delete;
  qel_SysNewArrayInfoFunc = NewArray;
  qel_SysDeleteArrayFunc = DeleteArray;
}

qel_CGuiTestingHeap::~qel_CGuiTestingHeap() {
  qel_SysNewFunc = m_OldNew;
  qel_SysDeleteFunc = m_OldDelete;
  qel_SysNewArrayInfoFunc = m_OldNewArray;
  qel_SysDeleteArrayFunc = m_OldDeleteArray;
  g_Current = m_Outer;
}

qel_CGuiTestingHeap* qel_CGuiTestingHeap::Current() { return g_Current; }

// m_Allocations runs for the heap's lifetime, while m_Counted restarts at each FailAt or ThrowAt.
// After 5 requests, FailAt(2) makes the 7th answer null; the 8th succeeds again.
bool qel_CGuiTestingHeap::ShouldFail() {
  ++m_Allocations;
  ++m_Counted;
  if (m_ThrowAt != 0 && m_Counted == m_ThrowAt) {
    m_Fired = true;
    // Leaves Give before the call is recorded, so a throwing request shows in Allocations() but
    // not in Calls().
    throw HookError();
  }
  if (m_FailAt != 0 && m_Counted == m_FailAt) {
    m_Fired = true;
    return true;
  }
  return false;
}

void* qel_CGuiTestingHeap::Give(unsigned int size, bool array, const char* file,
                          int line) {
  void* result = nullptr;
  if (!ShouldFail()) {
    // A request for 0 bytes still gets one byte after the header, but counts as 0 in m_LiveBytes.
    auto* header = static_cast<BlockHeader*>(
        std::malloc(sizeof(BlockHeader) + (size == 0 ? 1u : size)));
    if (header != nullptr) {
      header->tag = array ? kArrayTag : kObjectTag;
      header->size = size;
      // The caller gets the address just past the 16-byte header; Take steps back by one header to
      // find it.
      result = header + 1;
      (array ? m_LiveArrays : m_LiveObjects) += 1;
      m_LiveBytes += size;
    }
  }
  if (m_Recording)
    m_Calls.push_back(Call{array ? Call::kNewArray : Call::kNew, size, result,
                           file != nullptr ? file : "", line});
  return result;
}

void qel_CGuiTestingHeap::Take(void* block, bool array) {
  if (m_Recording)
    m_Calls.push_back(
        Call{array ? Call::kDeleteArray : Call::kDelete, 0, block, "", 0});
  // Releasing null is recorded above but changes no count.
  if (block == nullptr) return;
  BlockHeader* header = static_cast<BlockHeader*>(block) - 1;
  const std::uint32_t want = array ? kArrayTag : kObjectTag;
  if (header->tag != want) {
    // The live counts stay as they were, so a block released through the wrong hook also shows up
    // as live.
    ++m_Mismatches;
    return;  // leak rather than free a block of unknown origin
  }
  header->tag = kDeadTag;
  (array ? m_LiveArrays : m_LiveObjects) -= 1;
  // The delete hooks are given no size, so it comes from the header.
  m_LiveBytes -= header->size;
  std::free(header);
}

void* qel_CGuiTestingHeap::New(unsigned int size) {
  return g_Current->Give(size, false, nullptr, 0);
}
void qel_CGuiTestingHeap::Delete(void* block) { g_Current->Take(block, false); }
void* qel_CGuiTestingHeap::NewArray(unsigned int size, const char* file, int line) {
  return g_Current->Give(size, true, file, line);
}
void qel_CGuiTestingHeap::DeleteArray(void* block) { g_Current->Take(block, true); }
