// The header the testing kit's heap puts in front of every block it gives
// (internal to the kit): what the leak report says of the block, and the
// links of the heap's list of live blocks.
#ifndef QEL_GUI_TESTING_GUI_TESTING_HEAP_BLOCK_H
#define QEL_GUI_TESTING_GUI_TESTING_HEAP_BLOCK_H

#include <cstdint>

// The tag of a block given by the object hook.
constexpr std::uint32_t kQelTestingHeapObjectTag = 0x0B1EC7u;
// The tag of a block given by the array hook.
constexpr std::uint32_t kQelTestingHeapArrayTag = 0xA77A1u;
// The tag of a block taken back.
constexpr std::uint32_t kQelTestingHeapDeadTag = 0xDEADu;

// One block's header.
struct qel_CGuiTestingHeapBlock {
  std::uint32_t tag;       // which hook gave it; another value once taken back
  std::uint32_t size;      // requested bytes
  std::uint32_t owner;     // the heap's owner number, 0: none
  std::uint32_t frameCnt;  // frames recorded
  std::uint64_t request;   // the number of its request
  const void* caller;      // the code that called the hook
  void** frames;           // its backtrace (malloc'd), or null
  qel_CGuiTestingHeapBlock* older;      // the live block given before it
  qel_CGuiTestingHeapBlock* newer;      // the live block given after it
  std::uint64_t pad;       // keeps the caller's block 16-byte aligned
};
static_assert(sizeof(qel_CGuiTestingHeapBlock) % 16 == 0, "blocks stay 16-byte aligned");

#endif
