// The editor's list of views answers only live views, whatever became of
// the address of one that is gone, keeps its size bounded by the live
// views, and hands out views as eyes that read null once a call ends them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "env/editor_viewlist.h"

namespace {

using Dep = qel_CGuiInterfDep;

std::string PathOf(const qel_CEditorViewList& list, Dep* dep) {
  std::string path = "(none)";
  list.PathOf(dep, path);
  return path;
}

// A view that ends another view when it is refreshed.
class Ender : public qel_CGuiInterfDep {
 public:
  explicit Ender(std::unique_ptr<Dep>* victim) : m_Victim(victim) {}
  void DepRefresh() override { m_Victim->reset(); }

 private:
  std::unique_ptr<Dep>* m_Victim;
};

TEST(EditorViewList, FindsLiveViewsOnlyAndTakesNewPathAndKind) {
  qel_CEditorViewList list;
  auto ilk = qel_CUtilPtr<qel_CGuiInterfIlk>(new qel_CGuiInterfIlk);
  auto a = std::make_unique<Dep>();
  auto b = std::make_unique<Dep>();
  list.Add(a.get(), "a.txt", ilk);
  list.Add(b.get(), "b.txt", nullptr);
  list.Add(nullptr, "none", ilk);
  EXPECT_EQ(PathOf(list, a.get()), "a.txt");
  EXPECT_EQ(list.IlkOf(a.get()), static_cast<qel_CGuiInterfIlk*>(ilk));
  EXPECT_EQ(list.IlkOf(b.get()), nullptr);
  EXPECT_FALSE(list.Has(nullptr));

  list.Add(a.get(), "sub/moved.txt", nullptr);
  EXPECT_EQ(PathOf(list, a.get()), "sub/moved.txt");
  EXPECT_EQ(list.IlkOf(a.get()), nullptr);
  list.Add(b.get(), "", ilk);  // the project folder
  EXPECT_EQ(PathOf(list, b.get()), "");

  a.reset();

  // A view that is gone is not found at its address, and a new view at
  // that same address is a view of its own.
  alignas(Dep) unsigned char storage[sizeof(Dep)];
  Dep* first = new (storage) Dep;
  list.Add(first, "first.txt", ilk);
  first->~Dep();
  EXPECT_FALSE(list.Has(first));
  Dep* second = new (storage) Dep;
  ASSERT_EQ(second, first);
  EXPECT_FALSE(list.Has(second));
  list.Add(second, "second.txt", nullptr);
  EXPECT_EQ(PathOf(list, second), "second.txt");
  second->~Dep();
  EXPECT_EQ(PathOf(list, b.get()), "");

  // A kind that is gone is answered as none, also when a new kind takes
  // its address.
  alignas(qel_CGuiInterfIlk) unsigned char kindStorage[sizeof(qel_CGuiInterfIlk)];
  auto* kind = new (kindStorage) qel_CGuiInterfIlk;
  list.Add(b.get(), "b.txt", kind);
  kind->~qel_CGuiInterfIlk();
  EXPECT_EQ(list.IlkOf(b.get()), nullptr);
  auto* other = new (kindStorage) qel_CGuiInterfIlk;
  EXPECT_EQ(list.IlkOf(b.get()), nullptr);
  auto c = std::make_unique<Dep>();
  list.Add(c.get(), "c.txt", other);
  EXPECT_EQ(list.IlkOf(c.get()), other);
  EXPECT_EQ(list.IlkOf(b.get()), nullptr);
  other->~qel_CGuiInterfIlk();
}

TEST(EditorViewList, SweepKeepsTheListWithinTwiceTheLiveViews) {
  qel_CEditorViewList list;
  std::vector<std::unique_ptr<Dep>> kept;
  size_t most = 0;
  // Views come and go; 100 stay alive at any time.
  for (int i = 0; i < 20000; ++i) {
    auto gone = std::make_unique<Dep>();
    list.Add(gone.get(), "gone", nullptr);
    if (i % 200 == 0) {
      kept.push_back(std::make_unique<Dep>());
      list.Add(kept.back().get(), "kept", nullptr);
    }
    most = std::max(most, list.Size());
  }
  EXPECT_LE(most, 2 * kept.size() + 64);
  for (const auto& dep : kept) EXPECT_EQ(PathOf(list, dep.get()), "kept");
  // A view added again and again under new paths keeps only its last one,
  // and the others' paths survive the names it gives up.
  for (int i = 0; i < 5000; ++i)
    list.Add(kept.front().get(), "a/much/longer/path/" + std::to_string(i), nullptr);
  EXPECT_EQ(PathOf(list, kept.front().get()), "a/much/longer/path/4999");
  EXPECT_EQ(PathOf(list, kept.back().get()), "kept");
  const std::string last = "a/much/longer/path/4999";
  EXPECT_EQ(list.Live(&last).size(), 1u);
}

TEST(EditorViewList, LiveViewsOfAPathReadNullOnceEnded) {
  qel_CEditorViewList list;
  std::unique_ptr<Dep> victim = std::make_unique<Dep>();
  std::unique_ptr<Dep> other = std::make_unique<Dep>();
  Ender ender(&victim);
  list.Add(&ender, "doc.txt", nullptr);
  list.Add(victim.get(), "doc.txt", nullptr);
  list.Add(other.get(), "other.txt", nullptr);

  const std::string doc = "doc.txt";
  EXPECT_EQ(list.Live(&doc).size(), 2u);
  EXPECT_EQ(list.Live().size(), 3u);
  int called = 0;
  for (Dep* dep : list.Live(&doc)) {
    if (dep == nullptr) continue;
    ++called;
    dep->DepRefresh();  // the ender ends the victim, whichever comes first
  }
  EXPECT_GE(called, 1);
  EXPECT_EQ(victim, nullptr);
  EXPECT_EQ(list.Live(&doc).size(), 1u);

  list.Clear();
  EXPECT_FALSE(list.Has(other.get()));
  EXPECT_EQ(list.Size(), 0u);
}

}  // namespace
