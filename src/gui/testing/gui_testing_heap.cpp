#include "gui/testing/gui_testing_heap.h"

#include <execinfo.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "gui/testing/gui_testing_heap_block.h"

namespace {

qel_CGuiTestingHeap* g_Current = nullptr;

constexpr std::uint32_t kObjectTag = kQelTestingHeapObjectTag;
constexpr std::uint32_t kArrayTag = kQelTestingHeapArrayTag;
constexpr std::uint32_t kDeadTag = kQelTestingHeapDeadTag;
constexpr int kMaxFrames = 24;

bool BacktracesAsked() {
  const char* asked = std::getenv("QEL_TESTING_HEAP_BACKTRACE");
  return asked != nullptr && *asked != '\0' && std::strcmp(asked, "0") != 0;
}

}  // namespace

qel_CGuiTestingHeap::qel_CGuiTestingHeap()
    : m_OldNew(qel_SysNewFunc), m_OldDelete(qel_SysDeleteFunc),
      m_OldNewArray(qel_SysNewArrayInfoFunc),
      m_OldDeleteArray(qel_SysDeleteArrayFunc), m_Outer(g_Current),
      m_Backtraces(BacktracesAsked()) {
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

bool qel_CGuiTestingHeap::ShouldFail() {
  ++m_Requests;
  ++m_Allocations;
  ++m_Counted;
  if (m_ThrowAt != 0 && m_Counted == m_ThrowAt) {
    m_Fired = true;
    throw HookError();
  }
  if (m_FailAt != 0 && m_Counted == m_FailAt) {
    m_Fired = true;
    return true;
  }
  return false;
}

void* qel_CGuiTestingHeap::Give(unsigned int size, bool array, const char* file,
                          int line, const void* caller) {
  void* result = nullptr;
  if (!ShouldFail()) {
    auto* header = static_cast<qel_CGuiTestingHeapBlock*>(
        std::malloc(sizeof(qel_CGuiTestingHeapBlock) + (size == 0 ? 1u : size)));
    if (header != nullptr) {
      header->tag = array ? kArrayTag : kObjectTag;
      header->size = size;
      header->owner = static_cast<std::uint32_t>(m_Owner);
      header->request = m_Requests;
      header->caller = caller;
      header->frameCnt = 0;
      header->frames = nullptr;
      if (m_Backtraces) {
        void* frames[kMaxFrames];
        const int cnt = backtrace(frames, kMaxFrames);
        header->frames = static_cast<void**>(std::malloc(sizeof(void*) * static_cast<size_t>(cnt)));
        if (header->frames != nullptr) {
          std::memcpy(header->frames, frames, sizeof(void*) * static_cast<size_t>(cnt));
          header->frameCnt = static_cast<std::uint32_t>(cnt);
        }
      }
      header->older = m_Newest;
      header->newer = nullptr;
      if (m_Newest != nullptr) m_Newest->newer = header;
      m_Newest = header;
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
  if (block == nullptr) return;
  qel_CGuiTestingHeapBlock* header = static_cast<qel_CGuiTestingHeapBlock*>(block) - 1;
  const std::uint32_t want = array ? kArrayTag : kObjectTag;
  if (header->tag != want) {
    ++m_Mismatches;
    return;  // leak rather than free a block of unknown origin
  }
  header->tag = kDeadTag;
  if (header->newer != nullptr) header->newer->older = header->older;
  if (header->older != nullptr) header->older->newer = header->newer;
  if (m_Newest == header) m_Newest = header->older;
  std::free(header->frames);
  (array ? m_LiveArrays : m_LiveObjects) -= 1;
  m_LiveBytes -= header->size;
  std::free(header);
}

// The caller of the hook: the code (often inlined engine code in a module)
// that asked for the block.
void* qel_CGuiTestingHeap::New(unsigned int size) {
  return g_Current->Give(size, false, nullptr, 0, __builtin_return_address(0));
}
void qel_CGuiTestingHeap::Delete(void* block) { g_Current->Take(block, false); }
void* qel_CGuiTestingHeap::NewArray(unsigned int size, const char* file, int line) {
  return g_Current->Give(size, true, file, line, __builtin_return_address(0));
}
void qel_CGuiTestingHeap::DeleteArray(void* block) { g_Current->Take(block, true); }
