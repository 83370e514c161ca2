#include "gui/interf/gui_interf_node.h"

#include <wx/treectrl.h>

#include "gui/interf/gui_interf_nodeitemdata.h"
#include "gui/interf/gui_interf_objmodel.h"
#include "gui/interf/gui_interf_tree.h"

namespace {
const char kTypeName[] = "qel_CGuiInterfNode";
}

qel_CUtilRttiDesc qel_UtilRttiDesc_qel_CGuiInterfNode = {kTypeName};

qel_CGuiInterfNode::qel_CGuiInterfNode() = default;

qel_CGuiInterfNode::qel_CGuiInterfNode(const qel_CGuiInterfNode& other)
    : qel_CUtilEyeBase(other), qel_CUtilRttiBase(other), qel_CCompObj(other),
      qel_CGuiInterfDep(other) {}

qel_CGuiInterfNode& qel_CGuiInterfNode::operator=(
    const qel_CGuiInterfNode& other) {
  qel_GuiInterfAssignComponent(this, other);
  qel_CCompObj::operator=(other);
  qel_CGuiInterfDep::operator=(other);
  return *this;
}

qel_CGuiInterfNode::~qel_CGuiInterfNode() = default;

void qel_CGuiInterfNode::NodeInit(const qel_CUtilStr&, qel_CGuiInterfEnv*,
                                  qel_CUtilSnkChunk*) {}

void qel_CGuiInterfNode::NodeSetItem(qel_CGuiInterfTree*, const wxTreeItemId&) {
}

const char* qel_CGuiInterfNode::RttiTypeName() { return kTypeName; }

void* qel_CGuiInterfNode::RttiCast(const qel_CUtilRttiDesc* desc) {
  if (desc == &qel_UtilRttiDesc_qel_CGuiInterfNode) return this;
  return qel_CCompObj::RttiCast(desc);
}

qel_CGuiInterfNode* qel_CGuiInterfNode::NodeOfTreeItemId(
    qel_CGuiInterfTree* tree, const wxTreeItemId& item) {
  if (tree == nullptr) return nullptr;
  wxTreeCtrl* ctrl = tree->TreeGetTreeCtrl();
  if (ctrl == nullptr || !item.IsOk()) return nullptr;
  return qel_CGuiInterfNodeItemData::NodeOf(ctrl->GetItemData(item));
}

void qel_CGuiInterfNode::NodeAssign(qel_CGuiInterfTree* tree,
                                    const wxTreeItemId& item,
                                    qel_CGuiInterfNode* node) {
  if (node == nullptr || tree == nullptr) return;
  wxTreeCtrl* ctrl = tree->TreeGetTreeCtrl();
  if (ctrl == nullptr || !item.IsOk()) return;
  wxTreeItemData* old = ctrl->GetItemData(item);
  // Takes the new reference before the old data releases its own, so
  // rebinding an item to its own node keeps the node. An exception while the
  // reference is taken frees the block and leaves the old binding intact.
  // Null when the hook gives no memory: the item ends up unbound.
  qel_CGuiInterfNodeItemData* data = new qel_CGuiInterfNodeItemData(node);
  // The new data is in place before the old is deleted: code run by the
  // replaced node's destruction never finds a dangling item data.
  ctrl->SetItemData(item, data);
  delete old;
}

int qel_CGuiInterfNode::NodeIdxOfDep(qel_CGuiInterfTree* tree,
                                     const wxTreeItemId& parent,
                                     qel_CGuiInterfDep* dep) {
  if (tree == nullptr) return -1;
  int idx = 0;
  wxTreeItemId child;
  tree->TreeGetFirstChild(child, parent);
  while (child.IsOk()) {
    qel_CGuiInterfNode* node = NodeOfTreeItemId(tree, child);
    qel_CGuiInterfDep* childDep =
        node != nullptr ? static_cast<qel_CGuiInterfDep*>(node) : nullptr;
    if (childDep == dep) return idx;
    tree->TreeGetNextSibling(child, child);
    ++idx;
  }
  return -1;
}

void qel_CGuiInterfNode::NodeDestroyItem(qel_CGuiInterfTree* tree,
                                         const wxTreeItemId& item) {
  if (!item.IsOk() || tree == nullptr) return;
  qel_CGuiInterfNode* node = NodeOfTreeItemId(tree, item);
  if (node != nullptr) node->DepDestroy();
  tree->TreeDeleteItem(item);
}
