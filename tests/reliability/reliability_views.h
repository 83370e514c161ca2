// Views and a kind with observable lifetimes, for the fault tests.
//
// Every object writes what happens to it ("node new", "node end", "edit
// destroy", ...) into a shared log, so a test can check which objects were
// made, which ended and in which order. The kind can be told to throw at any
// one of its call-outs (a factory, a self test, the editing view's
// DepDestroy). Views come from `new`, that is from the engine's object hook:
// a null answer is passed on as "no view", never dereferenced.
#ifndef QEL_TESTS_RELIABILITY_RELIABILITY_VIEWS_H
#define QEL_TESTS_RELIABILITY_RELIABILITY_VIEWS_H

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "gui/interf/gui_interf_dep.h"
#include "gui/interf/gui_interf_ilk.h"
#include "gui/interf/gui_interf_node.h"
#include "gui/interf/gui_interf_prop.h"
#include "util/base/util_eye.h"
#include "util/base/util_set.h"
#include "util/base/util_str.h"

// The call-outs of a kind's SelfTest, in the order SelfTest makes them.
enum qel_ERelPoint {
  kRelCreateNode,
  kRelNodeSelfTest,
  kRelCreateEdit,
  kRelEditSelfTest,
  kRelEditDestroy,
  kRelCreateProp,
  kRelPropSelfTest,
  kRelPointCnt,
  kRelNowhere = kRelPointCnt
};

inline const char* qel_RelPointName(int point) {
  static const char* const kNames[] = {
      "CreateNode", "node DepSelfTest", "CreateEdit", "edit DepSelfTest",
      "edit DepDestroy", "CreateProp", "panel DepSelfTest", "nowhere"};
  return kNames[point];
}

struct qel_CRelLog {
  std::vector<std::string> events;
  qel_ERelPoint throwAt = kRelNowhere;

  void Add(const std::string& event) { events.push_back(event); }
  bool Has(const std::string& event) const {
    return std::find(events.begin(), events.end(), event) != events.end();
  }
  // Position of `event` in the log, or -1.
  int Pos(const std::string& event) const {
    auto it = std::find(events.begin(), events.end(), event);
    return it == events.end() ? -1 : static_cast<int>(it - events.begin());
  }
  void Pass(qel_ERelPoint point) const {
    if (point == throwAt)
      throw std::runtime_error(std::string("thrown from ") +
                               qel_RelPointName(point));
  }
};

class qel_CRelNode : public qel_CGuiInterfNode {
 public:
  explicit qel_CRelNode(qel_CRelLog* log) : m_Log(log) { m_Log->Add("node new"); }
  ~qel_CRelNode() override { m_Log->Add("node end"); }
  void DepSelfTest(qel_CUtilSet<qel_CUtilStr>& results) override {
    m_Log->Pass(kRelNodeSelfTest);
    results.Insert("node");
  }

 private:
  qel_CRelLog* m_Log;
};

// The editing view: uncounted, ends itself in DepDestroy.
class qel_CRelEdit : public qel_CGuiInterfDep {
 public:
  explicit qel_CRelEdit(qel_CRelLog* log) : m_Log(log) { m_Log->Add("edit new"); }
  ~qel_CRelEdit() override { m_Log->Add("edit end"); }
  void DepSelfTest(qel_CUtilSet<qel_CUtilStr>& results) override {
    m_Log->Pass(kRelEditSelfTest);
    results.Insert("edit");
  }
  void DepDestroy() override {
    m_Log->Add("edit destroy");
    m_Log->Pass(kRelEditDestroy);
    delete this;
  }

 private:
  qel_CRelLog* m_Log;
};

class qel_CRelProp : public qel_CGuiInterfProp {
 public:
  explicit qel_CRelProp(qel_CRelLog* log) : m_Log(log) { m_Log->Add("panel new"); }
  ~qel_CRelProp() override { m_Log->Add("panel end"); }
  void DepSelfTest(qel_CUtilSet<qel_CUtilStr>& results) override {
    m_Log->Pass(kRelPropSelfTest);
    results.Insert("panel");
  }

 private:
  qel_CRelLog* m_Log;
};

// A kind whose factories make the three views above, answering null when
// the heap has no memory (the nothrow form). The editing view it
// made last is kept in an eye, so a test can end one SelfTest left alive.
class qel_CRelIlk : public qel_CGuiInterfIlk {
 public:
  explicit qel_CRelIlk(qel_CRelLog* log) : m_Log(log) {}

  qel_CUtilPtr<qel_CGuiInterfNode> CreateNode() override {
    m_Log->Pass(kRelCreateNode);
    return qel_CUtilPtr<qel_CGuiInterfNode>(new (std::nothrow) qel_CRelNode(m_Log));
  }
  qel_CGuiInterfDep* CreateEdit() override {
    m_Log->Pass(kRelCreateEdit);
    qel_CRelEdit* edit = new (std::nothrow) qel_CRelEdit(m_Log);
    m_LastEdit = edit;
    return edit;
  }
  qel_CUtilPtr<qel_CGuiInterfProp> CreateProp() override {
    m_Log->Pass(kRelCreateProp);
    return qel_CUtilPtr<qel_CGuiInterfProp>(new (std::nothrow) qel_CRelProp(m_Log));
  }
  // The last editing view, while it lives.
  qel_CGuiInterfDep* LastEdit() const { return m_LastEdit; }

 private:
  qel_CRelLog* m_Log;
  qel_CUtilEye<qel_CGuiInterfDep> m_LastEdit;
};

#endif
