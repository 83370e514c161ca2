#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "comp/comp_obj.h"
#include "gui/interf/gui_interf_data.h"
#include "gui/interf/gui_interf_node.h"
#include "util/base/util_eye.h"
#include "util/base/util_eyebase.h"
#include "util/base/util_ptr.h"
#include "sys/sys_assert.h"

namespace {

class Watched : public virtual qel_CUtilEyeBase {};

// Watched through a virtual base that does not sit at the front: reading the
// eye must give back the object's own address, not the anchor's.
class Padding {
 public:
  virtual ~Padding() = default;
  long m_Pad[3] = {1, 2, 3};
};
class Deep : public Padding, public Watched {};

TEST(UtilEye, NullEyeWatchesNothing) {
  qel_CUtilEye<Watched> byDefault;
  qel_CUtilEye<Watched> fromNull(nullptr);
  EXPECT_EQ(static_cast<Watched*>(byDefault), nullptr);
  EXPECT_EQ(byDefault.EyeGetBase(), nullptr);
  EXPECT_EQ(static_cast<Watched*>(fromNull), nullptr);
  Watched obj;
  fromNull = &obj;
  fromNull = static_cast<Watched*>(nullptr);
  EXPECT_EQ(fromNull.EyeGetBase(), nullptr);
}

// An eye is written the way a holder writes a pointer: initialised from
// the raw pointer that a creator returns.
TEST(UtilEye, InitialisedFromARawPointerWatchesIt) {
  auto obj = std::make_unique<Watched>();
  qel_CUtilEye<Watched> eye = obj.get();
  qel_CUtilEye<Watched> none = nullptr;
  EXPECT_EQ(static_cast<Watched*>(eye), obj.get());
  EXPECT_EQ(none.EyeGetBase(), nullptr);
  obj.reset();
  EXPECT_EQ(static_cast<Watched*>(eye), nullptr);
}

TEST(UtilEye, DestructionClearsEveryEye) {
  auto obj = std::make_unique<Watched>();
  std::vector<std::unique_ptr<qel_CUtilEye<Watched>>> eyes;
  for (int i = 0; i < 20; ++i)
    eyes.push_back(std::make_unique<qel_CUtilEye<Watched>>(obj.get()));
  // Eyes leaving from the front, the middle and the end of the list.
  eyes[0].reset();
  eyes[10].reset();
  eyes[19].reset();
  for (const auto& eye : eyes)
    if (eye) {
      EXPECT_EQ(static_cast<Watched*>(*eye), obj.get());
    }
  obj.reset();
  for (const auto& eye : eyes) {
    if (!eye) continue;
    EXPECT_EQ(static_cast<Watched*>(*eye), nullptr);
    EXPECT_EQ(eye->EyeGetBase(), nullptr);
  }
}

TEST(UtilEye, EyeAndObjectMayEndInEitherOrder) {
  {
    auto obj = std::make_unique<Watched>();
    auto eye = std::make_unique<qel_CUtilEye<Watched>>(obj.get());
    obj.reset();
    eye.reset();  // touches nothing of the gone object
  }
  {
    auto obj = std::make_unique<Watched>();
    qel_CUtilEye<Watched> stays(obj.get());
    auto eye = std::make_unique<qel_CUtilEye<Watched>>(obj.get());
    eye.reset();  // detaches; the object must not reach the gone eye
    obj.reset();
    EXPECT_EQ(static_cast<Watched*>(stays), nullptr);
  }
}

TEST(UtilEye, ReattachWatchesOnlyTheNewObject) {
  auto first = std::make_unique<Watched>();
  auto second = std::make_unique<Watched>();
  qel_CUtilEye<Watched> eye(first.get());
  eye = second.get();
  first.reset();
  EXPECT_EQ(static_cast<Watched*>(eye), second.get());
  eye = second.get();  // attaching to the same object again
  second.reset();
  EXPECT_EQ(static_cast<Watched*>(eye), nullptr);
}

TEST(UtilEye, CopiesWatchTheSameObjectOnTheirOwn) {
  auto obj = std::make_unique<Watched>();
  auto other = std::make_unique<Watched>();
  qel_CUtilEye<Watched> eye(obj.get());
  qel_CUtilEye<Watched> copy(eye);
  qel_CUtilEye<Watched> assigned(other.get());
  assigned = eye;
  const qel_CUtilEye<Watched>& alias = eye;
  eye = alias;
  EXPECT_EQ(static_cast<Watched*>(copy), obj.get());
  EXPECT_EQ(static_cast<Watched*>(assigned), obj.get());
  other.reset();  // assigned left it
  EXPECT_EQ(static_cast<Watched*>(assigned), obj.get());
  {
    qel_CUtilEye<Watched> gone(eye);
  }
  obj.reset();
  for (const qel_CUtilEye<Watched>* e : {&eye, &copy, &assigned}) {
    EXPECT_EQ(static_cast<Watched*>(*e), nullptr);
  }
  qel_CUtilEye<Watched> copyOfCleared(eye);
  EXPECT_EQ(copyOfCleared.EyeGetBase(), nullptr);
}

TEST(UtilEye, TypedEyeThroughAVirtualBaseGivesTheObjectBack) {
  auto obj = std::make_unique<Deep>();
  qel_CUtilEye<Deep> deep(obj.get());
  qel_CUtilEye<Watched> watched(obj.get());
  EXPECT_EQ(static_cast<Deep*>(deep), obj.get());
  EXPECT_EQ(deep->m_Pad[2], 3);
  EXPECT_EQ(static_cast<Watched*>(watched), static_cast<Watched*>(obj.get()));
  EXPECT_EQ(deep.EyeGetBase(), static_cast<qel_CUtilEyeBase*>(obj.get()));
  obj.reset();
  EXPECT_EQ(static_cast<Deep*>(deep), nullptr);
  EXPECT_EQ(static_cast<Watched*>(watched), nullptr);
}

// An eye that acts in its notification: re-attaches elsewhere or ends itself.
class ActingEye : public qel_CUtilEyeRef {
 public:
  qel_CUtilEyeBase* m_Next = nullptr;
  bool m_DeleteSelf = false;
  int* m_Notified = nullptr;
  void EyeRefNotifDisconnect() override {
    ++*m_Notified;
    qel_CUtilEyeBase* next = m_Next;
    m_Next = nullptr;  // once: the next object is never re-entered
    if (next != nullptr) EyeAttachTo(next);
    if (m_DeleteSelf) delete this;
  }
};

TEST(UtilEye, NotificationMayReattachOrEndTheEye) {
  int notified = 0;
  auto obj = std::make_unique<Watched>();
  auto next = std::make_unique<Watched>();
  qel_CUtilEye<Watched> plain(obj.get());
  auto* mover = new ActingEye;
  mover->m_Notified = &notified;
  mover->m_Next = next.get();
  mover->EyeAttachTo(obj.get());
  auto* quitter = new ActingEye;
  quitter->m_Notified = &notified;
  quitter->m_DeleteSelf = true;
  quitter->EyeAttachTo(obj.get());

  obj.reset();
  EXPECT_EQ(notified, 2);
  EXPECT_EQ(static_cast<Watched*>(plain), nullptr);
  EXPECT_EQ(mover->EyeGetBase(), static_cast<qel_CUtilEyeBase*>(next.get()));
  next.reset();
  EXPECT_EQ(notified, 3);
  EXPECT_EQ(mover->EyeGetBase(), nullptr);
  delete mover;
}

TEST(UtilEye, NodeWatchedAsDependentAndAsComponentIsClearedOnce) {
  qel_CUtilPtr<qel_CGuiInterfNode> node(new qel_CGuiInterfNode);
  ASSERT_NE(static_cast<qel_CGuiInterfNode*>(node), nullptr);
  qel_CGuiInterfDep* dep = node;
  qel_CCompObj* comp = node;
  qel_CUtilEye<qel_CGuiInterfDep> depEye(dep);
  qel_CUtilEye<qel_CCompObj> compEye(comp);
  qel_CUtilEye<qel_CGuiInterfNode> nodeEye(node);
  // One anchor, three views of it.
  EXPECT_EQ(depEye.EyeGetBase(), compEye.EyeGetBase());
  EXPECT_EQ(depEye.EyeGetBase(), nodeEye.EyeGetBase());
  EXPECT_EQ(static_cast<qel_CGuiInterfDep*>(depEye), dep);
  EXPECT_EQ(static_cast<qel_CCompObj*>(compEye), comp);
  node = nullptr;
  EXPECT_EQ(static_cast<qel_CGuiInterfDep*>(depEye), nullptr);
  EXPECT_EQ(static_cast<qel_CCompObj*>(compEye), nullptr);
  EXPECT_EQ(static_cast<qel_CGuiInterfNode*>(nodeEye), nullptr);
}

std::vector<std::string> g_Reports;
void RecordReport(const char* file, int, const char* text) {
  g_Reports.push_back(std::string(file) + ": " + (text ? text : ""));
}

// A data object counted from a worker thread: ending it there is reported
// in a debug build exactly when eyes of another thread are attached at its
// end, and the eyes are still cleared.
TEST(UtilEye, EndingOffTheThreadOfItsEyesIsReported) {
#ifdef NDEBUG
  GTEST_SKIP() << "the check is compiled in debug builds only";
#else
  const struct {
    const char* name;
    bool eyeHere;       // an eye of this thread attached at the end
    bool eyeThenGone;   // an eye of this thread attached, detached before
    bool eyeOnWorker;   // an eye attached by the worker, still attached
    int reports;
  } kCases[] = {
      {"eye of this thread attached", true, false, false, 1},
      {"no eye", false, false, false, 0},
      {"eye of this thread detached first", false, true, false, 0},
      {"eye of the ending thread", false, false, true, 0},
  };
  const qel_SysAssertFuncType old = qel_SysAssertFunc;
  qel_SysAssertFunc = RecordReport;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    g_Reports.clear();
    qel_CUtilPtr<qel_CGuiInterfData> data(new qel_CGuiInterfDataStr("text"));
    qel_CUtilEye<qel_CGuiInterfData> here(c.eyeHere ? data : nullptr);
    if (c.eyeThenGone) {
      qel_CUtilEye<qel_CGuiInterfData> gone(data);
    }
    std::thread worker([&data, &c] {
      qel_CUtilEye<qel_CGuiInterfData> own(c.eyeOnWorker ? data : nullptr);
      data = nullptr;  // the last reference
    });
    worker.join();
    ASSERT_EQ(g_Reports.size(), static_cast<size_t>(c.reports));
    if (c.reports == 1) {
      EXPECT_EQ(g_Reports[0],
                "src/util/base/util_eyebase.cpp: a watched object ends off "
                "the thread of its eyes");
    }
    EXPECT_EQ(static_cast<qel_CGuiInterfData*>(here), nullptr);
  }
  qel_SysAssertFunc = old;
#endif
}

}  // namespace
