// A long seeded random run of the item binding on a real tree control,
// checked after every step against a plain model: which item holds which
// node (or foreign data, or nothing), every node's reference count (the
// items bound to it plus the references the test holds), the DepDestroy
// calls it got, and the moment it ends (exactly when its count reaches 0).
//
// QEL_SEED chooses the seed (default below) and QEL_MODEL_OPS the number of
// operations (default 100000); both are printed, and a failure names the
// seed and the step to replay it.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "gui/interf/gui_interf_node.h"
#include "gui/interf/gui_interf_prop.h"
#include "support/test_heap.h"
#include "support/test_tree.h"
#include "support/test_wxapp.h"

namespace {

constexpr unsigned long long kDefaultSeed = 20240611;
constexpr long kDefaultOps = 100000;
// The root counts towards this limit. Once the tree holds 200 items, the append branch of Step
// deletes an item instead.
constexpr int kMaxItems = 200;
constexpr int kMaxNodes = 40;

// A node that marks its slot of `ended` when it is destroyed.
class ModelNode : public qel_CGuiInterfNode {
 public:
  // Keeps the vector and an index, not the address of the element: the vector grows with
  // push_back, which may move its elements. The vector must outlive the node, because the
  // destructor writes to it.
  ModelNode(std::vector<char>* ended, std::size_t slot)
      : m_Ended(ended), m_Slot(slot) {}
  ~ModelNode() override { (*m_Ended)[m_Slot] = 1; }
  void DepDestroy() override { ++destroys; }
  int destroys = 0;

 private:
  std::vector<char>* m_Ended;
  std::size_t m_Slot;
};

// Item data of the editor's own: the binding must read it as unbound.
class ForeignData : public wxTreeItemData {
 public:
  ForeignData(std::vector<char>* ended, std::size_t slot)
      : m_Ended(ended), m_Slot(slot) {}
  ~ForeignData() override { (*m_Ended)[m_Slot] = 1; }

 private:
  std::vector<char>* m_Ended;
  std::size_t m_Slot;
};

// `parent` and `children` are indices into m_Items. A deleted item stays there with `alive` false,
// so the indices of the others stay valid until NewRoot. At most one of `node` and `foreign` is
// set, since both ways of setting one call Release first.
struct MItem {
  wxTreeItemId id;
  int parent = -1;
  std::vector<int> children;
  int node = -1;     // model node bound, or -1
  int foreign = -1;  // foreign data held, or -1
  bool alive = true;
};

// `ptr` owns nothing and dangles once Count() is 0. Two items bound plus one reference in `held`
// make a count of 3.
struct MNode {
  ModelNode* ptr = nullptr;
  std::vector<qel_CUtilPtr<ModelNode>> held;  // the test's references
  int bound = 0;                              // items bound to it
  int destroys = 0;                           // DepDestroy calls expected
  int Count() const { return bound + static_cast<int>(held.size()); }
};

struct MForeign {
  ForeignData* ptr = nullptr;
  bool held = true;  // by an item
};

// An unset or empty variable gives the fallback. Text that does not start with a number gives 0,
// as strtol does.
long EnvLong(const char* name, long fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  return std::strtol(text, nullptr, 10);
}

// Step applies one operation to the real control and to the model vectors, and Check then compares
// the two. Item, node and foreign data records are addressed by index, and the m_Live... and
// m_Held... lists name the ones still to be compared.
class ReliabilityModel : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Ctrl = new wxTreeCtrl(qel_TestFrame(), wxID_ANY);
    m_Tree = new qel_CTestTree(m_Ctrl);
    NewRoot();
  }
  void TearDown() override {
    m_Ctrl->DeleteAllItems();
    delete m_Tree;
    m_Ctrl->Destroy();
    // Drops the nodes while m_NodeEnded still exists. It is declared after m_Nodes, so it is
    // destroyed first, and a node released by the destructor of m_Nodes would write into a dead
    // vector.
    for (MNode& n : m_Nodes) n.held.clear();
  }

  MItem& Item(int idx) { return m_Items[static_cast<std::size_t>(idx)]; }
  MNode& Node(int idx) { return m_Nodes[static_cast<std::size_t>(idx)]; }
  MForeign& Foreign(int idx) { return m_Foreign[static_cast<std::size_t>(idx)]; }
  // Answers 0 to n - 1; n must be above 0. The random choices of a run all draw from m_Rng through
  // here, so the same seed repeats the same steps.
  int Pick(int n) { return static_cast<int>(m_Rng() % static_cast<unsigned>(n)); }
  bool Chance(int percent) { return Pick(100) < percent; }

  // Expects a control without items. It discards the item records, so Forget(0) must come first
  // wherever items were bound, or the nodes would keep their `bound` counts. The root gets index
  // 0.
  void NewRoot() {
    m_Items.clear();
    MItem root;
    root.id = m_Ctrl->AddRoot("root");
    m_Items.push_back(root);
    m_LiveItems.assign(1, 0);
  }
  // Lists the indices in ascending order, which keeps the root first. Picking from position 1 on
  // relies on this to spare the root.
  void Relist() {
    m_LiveItems.clear();
    for (std::size_t i = 0; i < m_Items.size(); ++i)
      if (m_Items[i].alive) m_LiveItems.push_back(static_cast<int>(i));
  }
  // An element of `v` at or after position `from`; `v` holds more.
  int AnyOf(const std::vector<int>& v, int from = 0) {
    // With five elements and `from` 1, Pick(4) gives 0 to 3, so the position is 1 to 4.
    return v[static_cast<std::size_t>(from + Pick(static_cast<int>(v.size()) - from))];
  }
  int AnyItem() { return AnyOf(m_LiveItems); }
  // A node the model counts as alive, or -1.
  int AnyNode() {
    if (m_LiveNodes.empty()) return -1;
    return AnyOf(m_LiveNodes);
  }

  // The model's side of an item losing its data.
  void Release(MItem& item) {
    // Touches the model alone. If the count falls to 0 here, the next Check expects the real node
    // to have ended already.
    if (item.node >= 0) --Node(item.node).bound;
    if (item.foreign >= 0) Foreign(item.foreign).held = false;
    item.node = -1;
    item.foreign = -1;
  }
  // Marks the item and its whole subtree as gone, but leaves the parent's `children` as it is.
  // When the parent lives on, the caller has to take the item out of that list.
  void Forget(int idx) {
    MItem& item = Item(idx);
    for (int c : item.children) Forget(c);
    Release(item);
    item.alive = false;
  }
  void Unlink(int idx) {
    MItem& item = Item(idx);
    if (item.parent < 0) return;
    auto& siblings = Item(item.parent).children;
    for (std::size_t i = 0; i < siblings.size(); ++i)
      if (siblings[i] == idx) {
        // erase keeps the order of the remaining siblings, which matters because position queries
        // expect the index in this list.
        siblings.erase(siblings.begin() + static_cast<long>(i));
        return;
      }
  }

  void Bind(int idx, int node) {
    MNode& n = Node(node);
    qel_CGuiInterfNode::NodeAssign(m_Tree, Item(idx).id, n.ptr);
    ++n.bound;  // before the release: rebinding to the same node keeps it
    Release(Item(idx));
    Item(idx).node = node;
  }

  // One random operation; answers its name and, on a wrong answer of the
  // library, a description in `error`.
  const char* Step(std::string& error);
  // The whole state against the model.
  std::string Check();

  std::mt19937_64 m_Rng;
  wxTreeCtrl* m_Ctrl = nullptr;
  qel_CTestTree* m_Tree = nullptr;
  std::vector<MItem> m_Items;
  std::vector<int> m_LiveItems;
  std::vector<MNode> m_Nodes;
  std::vector<char> m_NodeEnded;
  std::vector<int> m_LiveNodes;
  std::vector<MForeign> m_Foreign;
  std::vector<char> m_ForeignEnded;
  std::vector<int> m_HeldForeign;
  qel_CUtilPtr<qel_CGuiInterfProp> m_Unrelated;
};

// The roll picks the operation by bands of a percentage: below 22 appends, 22 to 26 makes a node,
// and so on. An operation that finds nothing to work on returns a name of its own, so the tally
// shows it apart. The lists of live nodes and held foreign data are not pruned here; Check does
// that before the next step picks.
const char* ReliabilityModel::Step(std::string& error) {
  const int roll = Pick(100);
  std::ostringstream why;
  if (roll < 22) {
    if (static_cast<int>(m_LiveItems.size()) >= kMaxItems) {
      const int victim = AnyOf(m_LiveItems, 1);  // never the root
      // Deleting through the facade directly must not call DepDestroy, so the expected `destroys`
      // stays as it is.
      m_Tree->TreeDeleteItem(Item(victim).id);
      Unlink(victim);
      Forget(victim);
      Relist();
      return "delete an item (tree full)";
    }
    const int parent = AnyItem();
    MItem item;
    item.id = m_Ctrl->AppendItem(Item(parent).id, "item");
    item.parent = parent;
    m_Items.push_back(item);
    const int idx = static_cast<int>(m_Items.size()) - 1;
    // Looks the parent up again by index, because the push_back above may have moved the records.
    Item(parent).children.push_back(idx);
    m_LiveItems.push_back(idx);
    return "append an item";
  }
  if (roll < 27) {
    if (static_cast<int>(m_LiveNodes.size()) >= kMaxNodes) return "new node (skipped)";
    MNode n;
    // Grows in step with m_Nodes, so a node's index is also its slot in m_NodeEnded. Check relies
    // on that.
    m_NodeEnded.push_back(0);
    n.ptr = new ModelNode(&m_NodeEnded, m_NodeEnded.size() - 1);
    if (n.ptr == nullptr) {
      error = "no memory for a node";
      return "new node";
    }
    n.held.emplace_back(n.ptr);
    m_Nodes.push_back(std::move(n));
    m_LiveNodes.push_back(static_cast<int>(m_Nodes.size()) - 1);
    return "new node";
  }
  if (roll < 32) {
    const int node = AnyNode();
    if (node < 0 || Node(node).held.empty()) return "drop a reference (none)";
    // This may be the last reference. The node then ends here, and Check takes it off m_LiveNodes.
    Node(node).held.pop_back();
    return "drop a reference";
  }
  if (roll < 35) {
    const int node = AnyNode();
    if (node < 0) return "take a reference (none)";
    MNode& n = Node(node);
    n.held.emplace_back(n.ptr);
    return "take a reference";
  }
  if (roll < 46) {
    const int node = AnyNode();
    if (node < 0) return "bind (no node)";
    Bind(AnyItem(), node);
    return "bind";
  }
  if (roll < 49) {
    const int idx = AnyItem();
    const int node = Item(idx).node;
    if (node < 0) return "rebind to its own node (unbound)";
    // The item's binding may hold the node's last reference. An assignment that released the old
    // binding before taking the new one would end the node in that case.
    Bind(idx, node);
    return "rebind to its own node";
  }
  if (roll < 53) {
    const int node = AnyNode();
    if (node < 0) return "bind one node twice (no node)";
    Bind(AnyItem(), node);
    // Both picks may hit the same item; the second call is then a rebind and adds nothing to the
    // count.
    Bind(AnyItem(), node);
    return "bind one node twice";
  }
  if (roll < 57) {
    MItem& item = Item(AnyItem());
    m_ForeignEnded.push_back(0);
    MForeign f;
    f.ptr = new ForeignData(&m_ForeignEnded, m_ForeignEnded.size() - 1);
    m_Foreign.push_back(f);
    const int fidx = static_cast<int>(m_Foreign.size()) - 1;
    // As an editor sets its own data: the replaced data is its to delete.
    wxTreeItemData* old = m_Ctrl->GetItemData(item.id);
    // The new data goes in before the old is deleted, so the control does not point at deleted
    // data. The old data may be a binding, whose deletion has to give back its node reference.
    m_Ctrl->SetItemData(item.id, f.ptr);
    delete old;
    Release(item);
    item.foreign = fidx;
    m_HeldForeign.push_back(fidx);
    return "set foreign data";
  }
  if (roll < 61) {
    if (m_LiveItems.size() < 2) return "delete an item (none)";
    const int victim = AnyOf(m_LiveItems, 1);  // never the root
    MItem& item = Item(victim);
    const bool subtree = !item.children.empty();
    if (Chance(70)) {
      // One call is expected for the item itself and none for bound items below it. This must
      // precede Forget, which clears `item.node`.
      if (item.node >= 0) ++Node(item.node).destroys;
      qel_CGuiInterfNode::NodeDestroyItem(m_Tree, item.id);
    } else {
      m_Tree->TreeDeleteItem(item.id);
    }
    Unlink(victim);
    Forget(victim);
    Relist();
    return subtree ? "delete a subtree" : "delete an item";
  }
  if (roll < 62) {
    MItem& item = Item(AnyItem());
    if (item.children.empty()) return "delete the children (none)";
    m_Ctrl->DeleteChildren(item.id);
    const std::vector<int> children = item.children;
    // The parent lives on, so its list must be emptied, or later position queries would count
    // deleted children. The copy keeps the indices for Forget.
    item.children.clear();
    for (int c : children) Forget(c);
    Relist();
    return "delete the children";
  }
  // Runs in about one step of 2000: a roll of 62, then a 5 percent chance. Otherwise the roll
  // falls through to the look-up.
  if (roll < 63 && Chance(5)) {
    m_Ctrl->DeleteAllItems();
    Forget(0);
    NewRoot();
    return "delete all";
  }
  if (roll < 80) {
    const int idx = AnyItem();
    const MItem& item = Item(idx);
    qel_CGuiInterfNode* want =
        item.node >= 0 ? Node(item.node).ptr : nullptr;
    qel_CGuiInterfNode* got = qel_CGuiInterfNode::NodeOfTreeItemId(m_Tree, item.id);
    if (got != want) why << "item " << idx << " reads as " << got << ", not " << want;
    if (qel_CGuiInterfNode::NodeOfTreeItemId(m_Tree, wxTreeItemId()) != nullptr)
      why << "an invalid item reads as bound";
    error = why.str();
    return "look up";
  }
  // Position queries: a node bound among the children, no node, or a
  // dependent never bound anywhere.
  int parent = AnyItem();
  // A parent without children can only answer -1, so up to four more picks look for a better one.
  for (int tries = 0; tries < 4 && Item(parent).children.empty(); ++tries)
    parent = AnyItem();
  const MItem& p = Item(parent);
  const int kind = Pick(3);
  int node = -1;
  qel_CGuiInterfDep* dep = nullptr;
  if (kind == 0) {
    if (!p.children.empty()) node = Item(AnyOf(p.children)).node;
    if (node < 0) node = AnyNode();
    if (node >= 0) dep = static_cast<qel_CGuiInterfDep*>(Node(node).ptr);
  } else if (kind == 2) {
    dep = static_cast<qel_CGuiInterfDep*>(m_Unrelated);
  }
  int want = -1;
  // The first match wins. For children bound to nodes 4, none, 4, asking for node 4 gives 0 and
  // asking for null gives 1, the first unbound child; foreign data counts as unbound. The
  // unrelated dependent skips the loop, since its `node` of -1 would match an unbound child.
  if (kind != 2)
    for (std::size_t i = 0; i < p.children.size(); ++i)
      if (Item(p.children[i]).node == node) {
        want = static_cast<int>(i);
        break;
      }
  const int got = qel_CGuiInterfNode::NodeIdxOfDep(m_Tree, p.id, dep);
  if (got != want)
    why << "position of " << (kind == 0 ? "a node" : kind == 1 ? "null" : "an unrelated dep")
        << " under item " << parent << " is " << got << ", not " << want;
  error = why.str();
  return kind == 0 ? "position of a node" : kind == 1 ? "position of null" : "position of an unrelated dep";
}

// Answers the first difference found, or an empty string. It also drops ended nodes and released
// foreign data from their lists, so it has to run between steps: AnyNode would otherwise hand out
// a dangling `ptr`.
std::string ReliabilityModel::Check() {
  std::ostringstream why;
  for (int idx : m_LiveItems) {
    const MItem& item = Item(idx);
    qel_CGuiInterfNode* want =
        item.node >= 0 ? Node(item.node).ptr : nullptr;
    if (qel_CGuiInterfNode::NodeOfTreeItemId(m_Tree, item.id) != want) {
      why << "item " << idx << " is not bound as the model says";
      return why.str();
    }
    if (item.foreign >= 0 &&
        m_Ctrl->GetItemData(item.id) != Foreign(item.foreign).ptr) {
      why << "item " << idx << " lost its foreign data";
      return why.str();
    }
  }
  if (static_cast<std::size_t>(m_Ctrl->GetCount()) != m_LiveItems.size()) {
    why << "the control has " << m_Ctrl->GetCount() << " items, the model "
        << m_LiveItems.size();
    return why.str();
  }
  for (std::size_t i = 0; i < m_LiveNodes.size();) {
    const std::size_t n = static_cast<std::size_t>(m_LiveNodes[i]);
    const MNode& node = m_Nodes[n];
    if (node.Count() == 0) {
      if (m_NodeEnded[n] == 0) {
        why << "node " << n << " outlived its last reference";
        return why.str();
      }
      m_LiveNodes.erase(m_LiveNodes.begin() + static_cast<long>(i));
      // The next element has moved to position i, so i stays.
      continue;
    }
    // Must come before the counts are read, because `ptr` of an ended node may not be
    // dereferenced.
    if (m_NodeEnded[n] != 0) {
      why << "node " << n << " ended with " << node.Count() << " references";
      return why.str();
    }
    if (node.ptr->RefCntGet() != node.Count() || node.ptr->destroys != node.destroys) {
      why << "node " << n << " counts " << node.ptr->RefCntGet() << " references and "
          << node.ptr->destroys << " DepDestroy, the model " << node.Count() << " and "
          << node.destroys;
      return why.str();
    }
    ++i;
  }
  for (std::size_t i = 0; i < m_HeldForeign.size();) {
    const std::size_t f = static_cast<std::size_t>(m_HeldForeign[i]);
    // Equal flags are the two wrong cases: ended while held, or neither ended nor held.
    if ((m_ForeignEnded[f] != 0) == m_Foreign[f].held) {
      why << "foreign data " << f << (m_Foreign[f].held ? " was deleted while held"
                                                        : " outlived its item");
      return why.str();
    }
    if (!m_Foreign[f].held) {
      m_HeldForeign.erase(m_HeldForeign.begin() + static_cast<long>(i));
      continue;
    }
    ++i;
  }
  return std::string();
}

TEST_F(ReliabilityModel, RandomOperationsMatchTheModel) {
  const unsigned long long seed =
      static_cast<unsigned long long>(EnvLong("QEL_SEED", static_cast<long>(kDefaultSeed)));
  const long ops = EnvLong("QEL_MODEL_OPS", kDefaultOps);
  std::printf("[ model     ] seed %llu, %ld operations (QEL_SEED, QEL_MODEL_OPS)\n",
              seed, ops);
  m_Rng.seed(seed);
  // Ends before TearDown runs, so the test itself has to release the items and nodes before it
  // reads the final figures.
  qel_CTestHeap heap;
  m_Unrelated = new qel_CGuiInterfProp;

  long step = 0;
  std::size_t largest = 0;
  std::vector<std::string> names;
  std::vector<long> counts;
  for (; step < ops; ++step) {
    std::string error;
    const char* name = Step(error);
    if (error.empty()) error = Check();
    std::size_t k = 0;
    while (k < names.size() && names[k] != name) ++k;
    if (k == names.size()) {
      names.emplace_back(name);
      counts.push_back(0);
    }
    ++counts[k];
    largest = std::max(largest, m_LiveItems.size());
    if (!error.empty()) {
      // Steps count from 0, so a failure at step 41 needs 42 operations to replay.
      ADD_FAILURE() << "seed " << seed << ", step " << step << " (" << name
                    << "): " << error << "\nreplay with QEL_SEED=" << seed
                    << " QEL_MODEL_OPS=" << step + 1;
      break;
    }
  }
  std::printf("[ model     ] %ld operations run, up to %zu items\n", step,
              largest);
  for (std::size_t k = 0; k < names.size(); ++k)
    std::printf("[ model     ]   %-40s %ld\n", names[k].c_str(), counts[k]);

  m_Ctrl->DeleteAllItems();
  // With the bindings forgotten and `held` cleared below, every node's count is 0, and the last
  // Check demands that each has ended.
  Forget(0);
  for (MNode& n : m_Nodes) n.held.clear();
  m_Unrelated = nullptr;
  // The items are gone from the control, so Check must not look them up; its count comparison
  // becomes 0 against 0.
  m_LiveItems.clear();
  EXPECT_EQ(Check(), "");
  EXPECT_TRUE(m_LiveNodes.empty());
  EXPECT_TRUE(m_HeldForeign.empty());
  EXPECT_EQ(heap.Live(), 0);
  EXPECT_EQ(heap.Mismatches(), 0);
  NewRoot();
}

}  // namespace
