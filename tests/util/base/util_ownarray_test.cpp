/*
 * Runs the owning array on a test heap and compares the allocation calls it makes, in order, with
 * an expected list. The array lives in an inner block, because its destructor makes one more
 * release and the list is complete only after that. The debug-build case also installs an assert
 * function that writes through a shared pointer, so function and pointer have to be set and put
 * back together.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "support/test_heap.h"
#include "sys/sys_assert.h"
#include "util/base/util_ownarray.h"

namespace {

using Call = qel_CTestHeap::Call;

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// What the record must show, call by call. `block` names a block by the
// number of the request that gave it (1-based), 0 for null.
struct Expected {
  Call::Kind kind;
  unsigned int size;
  int block;
};

// Keeps the requested blocks in `given` in request order, null answers included, so that block
// number n is entry n - 1. With counts {3, 8} the final release names block 2 and is compared with
// given[1].
void ExpectCalls(const qel_CTestHeap& heap, const std::vector<Expected>& want) {
  const std::vector<Call>& calls = heap.Calls();
  // Ends the helper early on a length mismatch; otherwise want[i] could run past its end.
  ASSERT_EQ(calls.size(), want.size());
  std::vector<void*> given;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    SCOPED_TRACE(i);
    const Call& call = calls[i];
    EXPECT_EQ(call.kind, want[i].kind);
    if (call.kind == Call::kNewArray) {
      given.push_back(call.block);
      EXPECT_EQ(call.size, want[i].size);
      EXPECT_TRUE(EndsWith(call.file, "src/util/base/util_allocator.h"))
          << call.file;
      // Pins the line in util_allocator.h that the request reports, so moving that line means
      // changing this number too.
      EXPECT_EQ(call.line, 97);
      EXPECT_EQ(call.block == nullptr, want[i].block == 0);
    } else {
      ASSERT_EQ(call.kind, Call::kDeleteArray);
      const int nth = want[i].block;
      void* expected = nth == 0 ? nullptr : given.at(std::size_t(nth - 1));
      EXPECT_EQ(call.block, expected);
    }
  }
}

TEST(UtilOwnArray, NeverAllocatedArrayReleasesNull) {
  qel_CTestHeap heap;
  heap.Record();
  {
    qel_CUtilOwnArray<char> array;
    EXPECT_EQ(static_cast<char*>(array), nullptr);
  }
  ExpectCalls(heap, {{Call::kDeleteArray, 0, 0}});
  EXPECT_EQ(heap.Live(), 0);
}

// Each list opens with a release of null because Alloc lets go of what it holds before it asks,
// even on the first call. The closing release is the destructor's.
TEST(UtilOwnArray, AllocSequencesReachTheHooksInOrder) {
  const struct {
    const char* name;
    std::vector<int> counts;
    std::vector<Expected> calls;
  } kCases[] = {
      {"one block", {5},
       {{Call::kDeleteArray, 0, 0}, {Call::kNewArray, 5, 1},
        {Call::kDeleteArray, 0, 1}}},
      {"zero elements still ask the hook", {0},
       {{Call::kDeleteArray, 0, 0}, {Call::kNewArray, 0, 1},
        {Call::kDeleteArray, 0, 1}}},
      {"second alloc releases the first before asking", {3, 8},
       {{Call::kDeleteArray, 0, 0}, {Call::kNewArray, 3, 1},
        {Call::kDeleteArray, 0, 1}, {Call::kNewArray, 8, 2},
        {Call::kDeleteArray, 0, 2}}},
      {"alloc(0) releases the old block", {4, 0},
       {{Call::kDeleteArray, 0, 0}, {Call::kNewArray, 4, 1},
        {Call::kDeleteArray, 0, 1}, {Call::kNewArray, 0, 2},
        {Call::kDeleteArray, 0, 2}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    qel_CTestHeap heap;
    heap.Record();
    {
      qel_CUtilOwnArray<char> array;
      for (int count : c.counts) {
        array.Alloc(count);
        ASSERT_NE(static_cast<char*>(array), nullptr);
        if (count > 0) std::memset(array, 'x', std::size_t(count));
        EXPECT_EQ(heap.LiveArrays(), 1);
      }
    }
    ExpectCalls(heap, c.calls);
    EXPECT_EQ(heap.Live(), 0);
    EXPECT_EQ(heap.Mismatches(), 0);
  }
}

TEST(UtilOwnArray, RequestCarriesTheElementSize) {
  qel_CTestHeap heap;
  heap.Record();
  {
    qel_CUtilOwnArray<unsigned short> units;
    units.Alloc(7);
    ASSERT_NE(static_cast<unsigned short*>(units), nullptr);
    // Index 6 is the last of seven two-byte elements, in bytes 12 and 13 of the 14 requested.
    units[6] = 0xFFFF;
    EXPECT_EQ(heap.LiveBytes(), 14);
  }
  ExpectCalls(heap, {{Call::kDeleteArray, 0, 0}, {Call::kNewArray, 14, 1},
                     {Call::kDeleteArray, 0, 1}});
}

TEST(UtilOwnArray, FailedRequestLeavesTheArrayEmpty) {
  qel_CTestHeap heap;
  heap.Record();
  {
    qel_CUtilOwnArray<char> array;
    array.Alloc(4);
    // Counts from here, so the request for 6 is refused although the one for 4 already succeeded.
    heap.FailAt(1);
    array.Alloc(6);
    EXPECT_TRUE(heap.Fired());
    EXPECT_EQ(static_cast<char*>(array), nullptr);
    EXPECT_EQ(heap.Live(), 0);  // the old block went before the request
  }
  ExpectCalls(heap, {{Call::kDeleteArray, 0, 0}, {Call::kNewArray, 4, 1},
                     {Call::kDeleteArray, 0, 1}, {Call::kNewArray, 6, 0},
                     {Call::kDeleteArray, 0, 0}});
}

TEST(UtilOwnArray, ThrowingHookLeavesTheArrayEmptyAndPassesTheException) {
  qel_CTestHeap heap;
  {
    qel_CUtilOwnArray<char> array;
    array.Alloc(4);
    heap.ThrowAt(1);
    // The old block is gone when the hook throws, so the pointer must already be null; otherwise
    // the destructor would release that block a second time.
    EXPECT_THROW(array.Alloc(6), std::bad_alloc);
    EXPECT_EQ(static_cast<char*>(array), nullptr);
    EXPECT_EQ(heap.Live(), 0);
  }
  EXPECT_EQ(heap.Mismatches(), 0);
}

TEST(UtilOwnArray, OversizedRequestCallsNoHook) {
  qel_CTestHeap heap;
  heap.Record();
  {
    qel_CUtilOwnArray<unsigned int> array;
    array.Alloc(INT_MAX);  // 8 GiB: does not fit the hook's unsigned int
    EXPECT_EQ(static_cast<unsigned int*>(array), nullptr);
    EXPECT_EQ(heap.Allocations(), 0);
    qel_CUtilOwnArray<char> chars;
    heap.FailAt(1);  // answered null: the size is what matters here
    chars.Alloc(INT_MAX);  // fits: asked for as it is
    EXPECT_TRUE(heap.Fired());
  }
  // The refused char request counts as well; the unsigned int one, 2147483647 * 4 = 8589934588
  // bytes, stopped before the hook.
  EXPECT_EQ(heap.Allocations(), 1);
  ASSERT_GE(heap.Calls().size(), 1u);
  bool asked = false;
  for (const Call& call : heap.Calls())
    if (call.kind == Call::kNewArray) asked = call.size == unsigned(INT_MAX);
  EXPECT_TRUE(asked);
  EXPECT_EQ(heap.Live(), 0);
}

struct AssertReport {
  std::string file;
  int line;
  bool nullText;
};
// A plain function pointer carries no state, hence this global. It must point to a live vector
// while RecordAssert is installed.
std::vector<AssertReport>* g_Reports = nullptr;
void RecordAssert(const char* file, int line, const char* text) {
  g_Reports->push_back(
      AssertReport{file != nullptr ? file : "", line, text == nullptr});
}

#ifndef NDEBUG
TEST(UtilOwnArray, NegativeCountIsReportedAndLeavesTheArrayEmpty) {
  std::vector<AssertReport> reports;
  g_Reports = &reports;
  const qel_SysAssertFuncType old = qel_SysAssertFunc;
  qel_SysAssertFunc = RecordAssert;
  qel_CTestHeap heap;
  {
    qel_CUtilOwnArray<char> array;
    array.Alloc(3);
    // Starts after Alloc(3), so the record holds three releases: the block at -1, null at INT_MIN
    // and null from the destructor.
    heap.Record();
    for (int count : {-1, INT_MIN}) {
      SCOPED_TRACE(count);
      array.Alloc(count);
      EXPECT_EQ(static_cast<char*>(array), nullptr);
    }
  }
  // Put back before the assertions below, which can leave the test early while g_Reports no longer
  // points to a vector.
  qel_SysAssertFunc = old;
  g_Reports = nullptr;

  ASSERT_EQ(reports.size(), 2u);
  for (const AssertReport& r : reports) {
    EXPECT_TRUE(EndsWith(r.file, "src/util/base/util_ownarray.h")) << r.file;
    EXPECT_EQ(r.line, 194);
    EXPECT_TRUE(r.nullText);
  }
  // The held block went back, then only empty releases: no request at all.
  const std::vector<Call>& calls = heap.Calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_NE(calls[0].block, nullptr);
  for (const Call& call : calls) EXPECT_EQ(call.kind, Call::kDeleteArray);
  EXPECT_EQ(calls[1].block, nullptr);
  EXPECT_EQ(calls[2].block, nullptr);
  EXPECT_EQ(heap.Live(), 0);
}
#endif

}  // namespace
