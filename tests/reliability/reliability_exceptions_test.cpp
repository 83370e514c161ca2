// Exceptions from every call-out of a kind's SelfTest, and from the heap
// hooks under the string bridge. After each: nothing leaked, counts intact,
// the exception passed on, and the state is the promised one (SelfTest
// releases the panel, then the eye, then the node; a live editing view gets
// no DepDestroy; the bridge releases the buffers it holds).
#include <gtest/gtest.h>

#include <cstdio>
#include <new>
#include <stdexcept>
#include <string>

#include "gui/interf/gui_interf_str.h"
#include "reliability/reliability_views.h"
#include "support/test_heap.h"

namespace {

struct ThrowCase {
  qel_ERelPoint point;
  bool nodeMade;
  bool editMade;
  bool editEnded;  // through SelfTest's DepDestroy, before the throw
  bool panelMade;
};

const ThrowCase kThrowCases[] = {
    {kRelCreateNode, false, false, false, false},
    {kRelNodeSelfTest, true, false, false, false},
    {kRelCreateEdit, true, false, false, false},
    {kRelEditSelfTest, true, true, false, false},
    {kRelEditDestroy, true, true, false, false},
    {kRelCreateProp, true, true, true, false},
    {kRelPropSelfTest, true, true, true, true},
};

TEST(ReliabilityExceptions, SelfTestReleasesInOrderAndPassesTheException) {
  qel_CTestHeap heap;
  qel_CRelLog log;
  qel_CUtilPtr<qel_CRelIlk> ilk(new qel_CRelIlk(&log));
  ASSERT_NE(static_cast<qel_CRelIlk*>(ilk), nullptr);
  const int before = heap.Live();
  int thrown = 0;
  for (const ThrowCase& c : kThrowCases) {
    SCOPED_TRACE(qel_RelPointName(c.point));
    log.events.clear();
    log.throwAt = c.point;
    qel_CUtilSet<qel_CUtilStr> results;
    EXPECT_THROW(ilk->SelfTest(results), std::runtime_error);
    log.throwAt = kRelNowhere;
    ++thrown;

    EXPECT_EQ(ilk->RefCntGet(), 1);
    EXPECT_EQ(log.Has("node new"), c.nodeMade);
    EXPECT_EQ(log.Has("node end"), c.nodeMade);
    EXPECT_EQ(log.Has("edit new"), c.editMade);
    EXPECT_EQ(log.Has("panel new"), c.panelMade);
    EXPECT_EQ(log.Has("panel end"), c.panelMade);
    if (c.panelMade) {
      EXPECT_LT(log.Pos("panel end"), log.Pos("node end"));
    }
    // A view that threw from its self test reported nothing.
    EXPECT_EQ(results.Has("node"), c.point > kRelNodeSelfTest);
    EXPECT_EQ(results.Has("edit"), c.point > kRelEditSelfTest);
    EXPECT_FALSE(results.Has("panel"));

    // The editing view was ended by SelfTest's own DepDestroy, or it lives
    // on with at most the DepDestroy that threw; SelfTest never deleted it
    // and never called DepDestroy once the exception was on its way.
    EXPECT_EQ(log.Has("edit end"), c.editEnded);
    const bool destroyCalled = c.editEnded || c.point == kRelEditDestroy;
    EXPECT_EQ(log.Has("edit destroy"), destroyCalled);
    if (c.editMade && !c.editEnded) {
      ASSERT_NE(ilk->LastEdit(), nullptr);
      EXPECT_EQ(heap.Live(), before + 1);
      ilk->LastEdit()->DepDestroy();  // the eye SelfTest held is gone
      EXPECT_EQ(ilk->LastEdit(), nullptr);
    }
    EXPECT_EQ(heap.Live(), before);
  }
  std::printf("[ throw     ] %-44s %d call-out(s) thrown from\n", "SelfTest",
              thrown);
  ilk = nullptr;
  EXPECT_EQ(heap.Live(), 0);
  EXPECT_EQ(heap.Mismatches(), 0);
}

// Above the 256 units a short text is narrowed to on the stack.
const std::string kLongUtf8 = std::string(300, 'a') + "\xF0\x9F\x98\x80";
const std::wstring kLongWide = std::wstring(300, L'a') + L"\U0001F600";

// The owning array lets an exception of the array hook pass, empty; the
// bridge releases the buffers it already holds and lets it pass too.
TEST(ReliabilityExceptions, ThrowingArrayHookPassesThroughTheBridge) {
  const struct {
    const char* name;
    const char* utf8;
    const wchar_t* wide;
    // Arrays wxString -> engine asks for: the byte array, and before it
    // the unit array of a text of more than 256 units (two for one with a
    // character above U+FFFF: one unit a character, then exactly its units).
    int wxArrays;
  } kTexts[] = {
      {"ASCII", "text", L"text", 1},
      {"astral", "a\xF0\x9F\x98\x80" "b", L"a\U0001F600b", 1},
      {"long astral", kLongUtf8.c_str(), kLongWide.c_str(), 3},
  };
  for (const auto& text : kTexts) {
    qel_CTestHeap heap;
    const wxString in(text.wide);
    struct {
      const char* operation;
      int thrown;
    } ways[] = {{"WxStrOfEngChars", 0}, {"EngStrOfWxStr", 0}};
    for (int n = 1;; ++n) {
      SCOPED_TRACE(text.name + std::string(", allocation ") + std::to_string(n));
      heap.ThrowAt(n);
      bool threw = false;
      try {
        const wxString out = qel_GuiInterfWxStrOfEngChars(text.utf8);
        EXPECT_TRUE(out == in);
      } catch (const std::bad_alloc&) {
        threw = true;
      }
      EXPECT_EQ(threw, heap.Fired());
      ways[0].thrown += threw ? 1 : 0;
      EXPECT_EQ(heap.Live(), 0);
      if (!threw) break;
    }
    for (int n = 1;; ++n) {
      SCOPED_TRACE(text.name + std::string(", allocation ") + std::to_string(n));
      heap.ThrowAt(n);
      bool threw = false;
      try {
        const qel_CUtilStr out = qel_GuiInterfEngStrOfWxStr(in);
        EXPECT_EQ(out.GetChars(), std::string(text.utf8));
      } catch (const std::bad_alloc&) {
        threw = true;
      }
      EXPECT_EQ(threw, heap.Fired());
      ways[1].thrown += threw ? 1 : 0;
      EXPECT_EQ(heap.Live(), 0);
      if (!threw) break;
    }
    heap.ThrowAt(0);
    EXPECT_GE(ways[0].thrown, 1);
    EXPECT_EQ(ways[1].thrown, text.wxArrays);
    for (const auto& way : ways) {
      std::printf("[ throw     ] %-44s %d allocation(s) thrown from\n",
                  (std::string(way.operation) + ", " + text.name).c_str(),
                  way.thrown);
    }
    EXPECT_EQ(heap.Mismatches(), 0);
  }
}

}  // namespace
