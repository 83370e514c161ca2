// Allocation failure at every site of the string bridge and of a kind's
// SelfTest: each run fails one more engine allocation, and after each the
// heap holds exactly what it held before, counts are intact and the result
// is the documented one (an empty string; a self test of the views that
// could be made).
#include <gtest/gtest.h>

#include <string>

#include "gui/interf/gui_interf_str.h"
#include "reliability/reliability_faults.h"
#include "reliability/reliability_views.h"
#include "support/test_heap.h"

namespace {

struct TextCase {
  const char* name;
  const char* utf8;
  const wchar_t* wide;
  // Arrays wxString -> engine asks the array hook for: the byte array, and
  // before it the unit array of a text of more than 256 units (two for one
  // with a character above U+FFFF: one unit a character, then exactly its
  // units).
  int wxArrays;
};

// Above the 256 units a short text is narrowed to on the stack.
const std::string kLongUtf8 = std::string(300, 'a') + "\xF0\x9F\x98\x80";
const std::wstring kLongWide = std::wstring(300, L'a') + L"\U0001F600";

const TextCase kTexts[] = {
    {"empty", "", L"", 1},
    {"ASCII", "plain ASCII text", L"plain ASCII text", 1},
    {"mixed", "Gr\xC3\xB6\xC3\x9F" "e 20\xE2\x82\xAC, \xD0\xB4\xD0\xB0",
     L"Gr\u00F6\u00DFe 20\u20AC, \u0434\u0430", 1},
    {"astral", "a\xF0\x9F\x98\x80" "b\xF0\x90\x8D\x88",
     L"a\U0001F600b\U00010348", 1},
    {"long astral", kLongUtf8.c_str(), kLongWide.c_str(), 3},
};

TEST(ReliabilityAllocFail, EngineTextToWxStringFailsToEmpty) {
  for (const TextCase& text : kTexts) {
    qel_CTestHeap heap;
    const int sites = qel_RelFailEverySite(
        std::string("WxStrOfEngChars, ") + text.name, [&](int n) {
          heap.FailAt(n);
          const wxString out = qel_GuiInterfWxStrOfEngChars(text.utf8);
          const bool fired = heap.Fired();
          heap.FailAt(0);
          EXPECT_EQ(heap.Live(), 0);
          EXPECT_TRUE(out == (fired ? wxString() : wxString(text.wide)));
          return fired;
        });
    EXPECT_GE(sites, 1);
    EXPECT_EQ(heap.Mismatches(), 0);
  }
}

TEST(ReliabilityAllocFail, WxStringToEngineTextFailsToEmpty) {
  for (const TextCase& text : kTexts) {
    qel_CTestHeap heap;
    const wxString in(text.wide);
    const int sites = qel_RelFailEverySite(
        std::string("EngStrOfWxStr, ") + text.name, [&](int n) {
          heap.FailAt(n);
          const qel_CUtilStr out = qel_GuiInterfEngStrOfWxStr(in);
          const bool fired = heap.Fired();
          heap.FailAt(0);
          EXPECT_EQ(heap.Live(), 0);
          EXPECT_EQ(out.GetChars(), std::string(fired ? "" : text.utf8));
          return fired;
        });
    EXPECT_EQ(sites, text.wxArrays);
    EXPECT_EQ(heap.Mismatches(), 0);
  }
}

// A view the heap could not give is skipped; every view that was made is
// tested and ended (the editing view through its DepDestroy), the panel
// before the node; the kind keeps its one reference.
TEST(ReliabilityAllocFail, SelfTestSkipsViewsThatCouldNotBeMade) {
  qel_CTestHeap heap;
  qel_CRelLog log;
  qel_CUtilPtr<qel_CRelIlk> ilk(new qel_CRelIlk(&log));
  ASSERT_NE(static_cast<qel_CRelIlk*>(ilk), nullptr);
  const int before = heap.Live();
  const struct {
    const char* view;
    const char* result;
  } kViews[] = {{"node", "node"}, {"edit", "edit"}, {"panel", "panel"}};

  const int sites = qel_RelFailEverySite("SelfTest", [&](int n) {
    log.events.clear();
    qel_CUtilSet<qel_CUtilStr> results;
    heap.FailAt(n);
    ilk->SelfTest(results);
    const bool fired = heap.Fired();
    heap.FailAt(0);

    EXPECT_EQ(heap.Live(), before);
    EXPECT_EQ(ilk->RefCntGet(), 1);
    int made = 0;
    for (const auto& v : kViews) {
      const std::string view = v.view;
      const bool isNew = log.Has(view + " new");
      made += isNew ? 1 : 0;
      EXPECT_EQ(results.Has(v.result), isNew) << view;
      EXPECT_EQ(log.Has(view + " end"), isNew) << view;
    }
    EXPECT_EQ(made, fired ? 2 : 3);
    EXPECT_EQ(log.Has("edit destroy"), log.Has("edit new"));
    if (log.Has("node new") && log.Has("panel new")) {
      EXPECT_LT(log.Pos("panel end"), log.Pos("node end"));
    }
    EXPECT_EQ(ilk->LastEdit(), nullptr);
    return fired;
  });
  EXPECT_GE(sites, 3);
  ilk = nullptr;
  EXPECT_EQ(heap.Live(), 0);
  EXPECT_EQ(heap.Mismatches(), 0);
}

}  // namespace
