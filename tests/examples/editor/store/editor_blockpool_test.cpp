// The block pool hands out blocks of the size it was first asked for,
// side by side and reused once given back, sends arrays and other sizes to
// the heap, and gives its chunks back only when no block is in use; a map
// that allocates through it behaves as with the ordinary heap.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "store/editor_blockpool.h"

namespace {

struct Block {
  uint64_t a;
  uint64_t b;
  uint64_t c;
};

TEST(EditorBlockPool, ServesOneSizeSideBySideAndReusesBlocks) {
  qel_CEditorBlockPool pool;
  qel_CEditorPoolAllocator<Block> blocks(&pool);
  Block* first = blocks.allocate(1);
  Block* second = blocks.allocate(1);
  EXPECT_EQ(reinterpret_cast<char*>(second) - reinterpret_cast<char*>(first),
            static_cast<std::ptrdiff_t>(sizeof(Block)));
  blocks.deallocate(first, 1);
  EXPECT_EQ(blocks.allocate(1), first);  // the block given back comes again
  // Arrays and other sizes are the heap's; the pool keeps its size.
  EXPECT_FALSE(pool.Serves(sizeof(Block) * 2, alignof(Block)));
  Block* array = blocks.allocate(3);
  blocks.deallocate(array, 3);
  qel_CEditorPoolAllocator<std::string> strings(blocks);
  std::string* text = strings.allocate(1);
  strings.deallocate(text, 1);
  // Chunks stay while a block is in use, and go once none is.
  pool.Release();
  first->a = 1;  // still the pool's: writing it is fine (ASan would tell)
  blocks.deallocate(first, 1);
  blocks.deallocate(second, 1);
  pool.Release();
  Block* fresh = blocks.allocate(1);
  blocks.deallocate(fresh, 1);
}

TEST(EditorBlockPool, MapThroughThePoolKeepsItsEntries) {
  qel_CEditorBlockPool pool;
  using Alloc = qel_CEditorPoolAllocator<std::pair<const int, std::string>>;
  std::unordered_map<int, std::string, std::hash<int>, std::equal_to<int>, Alloc> map(
      0, std::hash<int>(), std::equal_to<int>(), Alloc(&pool));
  for (int i = 0; i < 5000; ++i) map[i] = std::to_string(i);
  for (int i = 0; i < 5000; i += 2) map.erase(i);
  for (int i = 5000; i < 6000; ++i) map[i] = std::to_string(i);
  ASSERT_EQ(map.size(), 3500u);
  for (int i = 1; i < 5000; i += 2) EXPECT_EQ(map.at(i), std::to_string(i));
  map.clear();
  pool.Release();
  map[7] = "seven";
  EXPECT_EQ(map.at(7), "seven");
}

}  // namespace
