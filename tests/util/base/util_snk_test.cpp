/*
 * Checks that a named byte chunk owns a copy of its data and that copying a chunk yields a
 * separate object. Null data or a size below one leaves the chunk with null data and size 0, while
 * zero bytes inside the data are kept. Copies are compared with the source first, then checked
 * again after the source has been renamed and refilled.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "util/base/util_ptr.h"
#include "util/base/util_snk.h"

namespace {

TEST(UtilSnkChunk, DataIsCopiedAndBadInputEmptiesIt) {
  qel_CUtilSnkChunk chunk;
  EXPECT_EQ(chunk.GetData(), nullptr);
  EXPECT_EQ(chunk.GetSize(), 0);
  EXPECT_STREQ(chunk.GetName().GetChars(), "");

  unsigned char bytes[] = {1, 0, 2, 255};
  const struct {
    const char* name;
    const void* data;
    int size;
    int expected;
  } kCases[] = {
      {"bytes with a zero inside", bytes, 4, 4},
      {"null data", nullptr, 4, 0},
      {"negative size", bytes, -1, 0},
      {"zero size", bytes, 0, 0},
      {"prefix", bytes, 2, 2},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Filled first, so an empty result comes from the call under test and not from the initial
    // state.
    chunk.SetData(bytes, 4);
    chunk.SetData(c.data, c.size);
    ASSERT_EQ(chunk.GetSize(), c.expected);
    if (c.expected == 0) {
      EXPECT_EQ(chunk.GetData(), nullptr);
    } else {
      EXPECT_NE(chunk.GetData(), bytes);
      EXPECT_EQ(std::memcmp(chunk.GetData(), bytes, std::size_t(c.expected)), 0);
    }
  }
  chunk.SetData(bytes, 4);
  bytes[0] = 9;
  EXPECT_EQ(chunk.GetData()[0], 1);
  // Bytes 1, 0, 2, 255 become 0, 2, 255; the old buffer has to stay readable until the new bytes
  // are copied.
  chunk.SetData(chunk.GetData() + 1, 3);  // from its own bytes
  ASSERT_EQ(chunk.GetSize(), 3);
  EXPECT_EQ(chunk.GetData()[0], 0);
  EXPECT_EQ(chunk.GetData()[2], 255);
}

TEST(UtilSnkWork, CreateChunkCopyGivesADistinctEqualChunk) {
  EXPECT_EQ(static_cast<qel_CUtilSnkChunk*>(
                qel_CUtilSnkWork::CreateChunkCopy(nullptr)),
            nullptr);

  const char payload[] = "payload\0tail";
  // The last size is 13: seven letters, a zero, four letters and the terminator, so a copy that
  // stopped at the first zero would be short.
  for (int size : {0, 1, int(sizeof payload)}) {
    SCOPED_TRACE(size);
    qel_CUtilPtr<qel_CUtilSnkChunk> source(new qel_CUtilSnkChunk);
    source->SetName("file.txt#part");
    source->SetData(payload, size);
    qel_CUtilPtrBase::RefAddOf(source);  // a count the copy must not inherit

    qel_CUtilPtr<qel_CUtilSnkChunk> copy =
        qel_CUtilSnkWork::CreateChunkCopy(source);
    ASSERT_NE(static_cast<qel_CUtilSnkChunk*>(copy), nullptr);
    EXPECT_NE(static_cast<qel_CUtilSnkChunk*>(copy),
              static_cast<qel_CUtilSnkChunk*>(source));
    EXPECT_EQ(copy->RefCntGet(), 1);  // the caller's reference only
    EXPECT_EQ(copy->GetName(), source->GetName());
    ASSERT_EQ(copy->GetSize(), size);
    if (size > 0) {
      EXPECT_NE(copy->GetData(), source->GetData());
      EXPECT_EQ(std::memcmp(copy->GetData(), payload, std::size_t(size)), 0);
    } else {
      EXPECT_EQ(copy->GetData(), nullptr);
    }

    // Independent from then on.
    source->SetName("renamed");
    source->SetData("x", 1);
    EXPECT_STREQ(copy->GetName().GetChars(), "file.txt#part");
    EXPECT_EQ(copy->GetSize(), size);
    // Balances the extra add; without it the source would never reach zero.
    qel_CUtilPtrBase::RefReleaseOf(source);
  }
}

}  // namespace
