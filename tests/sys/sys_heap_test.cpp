/*
 * Checks that the heap hooks start at their defaults, and that the object and array defaults
 * behave alike on zero sizes, writes and null releases. A table pairs each allocator with its own
 * release function and both behaviour tests walk it, so a block goes back only through its
 * matching function.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "sys/sys_heap.h"

namespace {

TEST(SysHeap, HooksStartAtTheDefaults) {
  EXPECT_EQ(qel_SysNewFunc, &qel_SysNewDefault);
  EXPECT_EQ(qel_SysDeleteFunc, &qel_SysDeleteDefault);
  EXPECT_EQ(qel_SysNewArrayInfoFunc, &qel_SysNewArrayInfoDefault);
  EXPECT_EQ(qel_SysDeleteArrayFunc, &qel_SysDeleteArrayDefault);
}

// Both allocation defaults, driven the same way.
struct HeapPair {
  const char* name;
  void* (*alloc)(unsigned int size);
  void (*release)(void* block);
};

// Gives the array default the one-argument signature that HeapPair::alloc needs, by supplying the
// file and line itself.
void* NewArrayNoInfo(unsigned int size) {
  return qel_SysNewArrayInfoDefault(size, __FILE__, __LINE__);
}

const HeapPair kPairs[] = {
    {"object", qel_SysNewDefault, qel_SysDeleteDefault},
    {"array", NewArrayNoInfo, qel_SysDeleteArrayDefault},
};

TEST(SysHeap, ZeroByteRequestsGiveDistinctNonNullBlocks) {
  for (const HeapPair& pair : kPairs) {
    SCOPED_TRACE(pair.name);
    void* blocks[4];
    std::set<void*> seen;
    for (void*& block : blocks) {
      block = pair.alloc(0);
      ASSERT_NE(block, nullptr);
      seen.insert(block);
    }
    // All four blocks are still held here, so an equal address could not be explained by reuse
    // after a release.
    EXPECT_EQ(seen.size(), 4u);
    for (void* block : blocks) pair.release(block);
  }
}

TEST(SysHeap, BlocksHoldWhatIsWrittenAndNullIsIgnoredOnRelease) {
  for (const HeapPair& pair : kPairs) {
    SCOPED_TRACE(pair.name);
    for (unsigned int size : {1u, 7u, 64u, 4096u}) {
      auto* bytes = static_cast<unsigned char*>(pair.alloc(size));
      ASSERT_NE(bytes, nullptr);
      std::memset(bytes, 0xA5, size);
      EXPECT_EQ(bytes[size - 1], 0xA5);
      pair.release(bytes);
    }
    pair.release(nullptr);
  }
}

}  // namespace
