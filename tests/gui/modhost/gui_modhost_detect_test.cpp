// The host's detection order with a host's own hooks: a kind the host
// refuses is passed over for the next of its level, and a clash is
// reported once per pair, only for kinds the host can describe.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "gui/interf/gui_interf_module.h"
#include "gui/modhost/gui_modhost_detect.h"
#include "util/base/util_str.h"

namespace {

// Claims every path that ends with its suffix, and chunks whose bytes
// start with it.
class SuffixIlk : public qel_CGuiInterfIlk {
 public:
  SuffixIlk(std::string name, std::string suffix)
      : m_Name(std::move(name)), m_Suffix(std::move(suffix)) {}
  qel_CUtilPtr<qel_CGuiInterfIlk> DetectByPath(const qel_CUtilStr& path) override {
    const std::string p = path.GetChars();
    return p.size() >= m_Suffix.size() &&
                   p.compare(p.size() - m_Suffix.size(), m_Suffix.size(), m_Suffix) == 0
               ? this
               : nullptr;
  }
  qel_CUtilPtr<qel_CGuiInterfIlk> DetectByChunk(qel_CUtilSnkChunk* chunk) override {
    const std::string bytes(reinterpret_cast<const char*>(chunk->GetData()),
                            static_cast<size_t>(chunk->GetSize()));
    return bytes.compare(0, m_Suffix.size(), m_Suffix) == 0 ? this : nullptr;
  }
  qel_CUtilStr GetDesc() override { return m_Name.c_str(); }

 private:
  std::string m_Name;
  std::string m_Suffix;
};

// A host that refuses some kinds and cannot describe others.
class Host : public qel_CGuiModHostDetect {
 public:
  std::set<qel_CGuiInterfIlk*> refused;
  std::set<qel_CGuiInterfIlk*> nameless;
  std::vector<std::string> told;

 protected:
  qel_CUtilPtr<qel_CGuiInterfIlk> AskPath(qel_CGuiInterfIlk* ilk,
                                          const std::string& path) override {
    return refused.count(ilk) != 0 ? nullptr : qel_CGuiModHostDetect::AskPath(ilk, path);
  }
  bool Describe(qel_CGuiInterfIlk* ilk, std::string& desc) override {
    return nameless.count(ilk) == 0 && qel_CGuiModHostDetect::Describe(ilk, desc);
  }
  void OnClash(const std::string& line) override { told.push_back(line); }
};

TEST(GuiModHostDetect, AHostsHooksDecideWhoIsAskedAndWhatIsReported) {
  qel_CUtilPtrArray<qel_CGuiInterfIlk> ilks;
  qel_CUtilPtr<qel_CGuiInterfIlk> a = new SuffixIlk("A", ".x");
  qel_CUtilPtr<qel_CGuiInterfIlk> b = new SuffixIlk("B", ".x");
  qel_CUtilPtr<qel_CGuiInterfIlk> c = new SuffixIlk("C", "x");
  qel_CUtilPtr<qel_CGuiInterfIlk> any = new SuffixIlk("Any", "");
  ilks.InsertBack(a);
  ilks.InsertBack(b);
  ilks.InsertBack(c);
  ilks.InsertBack(any);
  const std::vector<unsigned> levels = {qel_kGuiInterfPrecedenceSpecific,
                                        qel_kGuiInterfPrecedenceSpecific,
                                        qel_kGuiInterfPrecedenceGeneral,
                                        qel_kGuiInterfPrecedenceFallback};
  const qel_CGuiModHostDetect::Kinds kinds{ilks, levels};
  Host host;
  // The first kind of the highest level, and one clash line for the pair,
  // however often it recurs.
  EXPECT_EQ(host.ByPath(kinds, "m/one.x"), a);
  EXPECT_EQ(host.ByPath(kinds, "m/two.x"), a);
  ASSERT_EQ(host.told.size(), 1u);
  EXPECT_EQ(host.told[0],
            "kinds 'A' and 'B' (both specific) claim m/one.x; 'A', loaded first, gets it");
  EXPECT_EQ(host.ClashLines(), host.told);
  // Refused by the host, the kind is passed over for the next of its level.
  host.refused.insert(static_cast<qel_CGuiInterfIlk*>(a));
  EXPECT_EQ(host.ByPath(kinds, "m/three.x"), b);
  // A kind the host cannot describe is in no clash line.
  host.refused.clear();
  host.nameless.insert(static_cast<qel_CGuiInterfIlk*>(b));
  EXPECT_EQ(host.ByPath(kinds, "n/four.x"), a);
  EXPECT_EQ(host.told.size(), 1u);
  // Nothing above claims it: the level below; no kind: null.
  EXPECT_EQ(host.ByPath(kinds, "box"), c);
  EXPECT_EQ(host.ByChunk(kinds, nullptr), nullptr);
  const qel_CUtilPtrArray<qel_CGuiInterfIlk> none;
  const std::vector<unsigned> noLevels;
  EXPECT_EQ(host.ByPath({none, noLevels}, "m/one.x"), nullptr);
}

TEST(GuiModHostDetect, BytesThatAreNotTextAreAskedBeforeNamesBelowSpecific) {
  qel_CUtilPtrArray<qel_CGuiInterfIlk> ilks;
  qel_CUtilPtr<qel_CGuiInterfIlk> byName = new SuffixIlk("Name", ".txt");
  qel_CUtilPtr<qel_CGuiInterfIlk> any = new SuffixIlk("Any", "");
  ilks.InsertBack(byName);
  ilks.InsertBack(any);
  const std::vector<unsigned> levels = {qel_kGuiInterfPrecedenceGeneral,
                                        qel_kGuiInterfPrecedenceFallback};
  qel_CGuiModHostDetect host;
  qel_CUtilPtr<qel_CUtilSnkChunk> head = new qel_CUtilSnkChunk;
  head->SetData("\x01\x02", 2);
  // Text: the name's kind; not text: the kind that takes the bytes.
  EXPECT_EQ(host.ByFile({ilks, levels}, "a.txt", head, true), byName);
  EXPECT_EQ(host.ByFile({ilks, levels}, "a.txt", head, false), any);
  // A file that could not be read counts as text.
  EXPECT_EQ(host.ByFile({ilks, levels}, "a.txt", nullptr, false), byName);
}

}  // namespace
