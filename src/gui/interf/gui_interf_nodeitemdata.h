// Internal: qel_CGuiInterfNodeItemData, the item data of a bound tree item.
//
// Holds one counted reference to the bound node, taken at construction and
// released at destruction (which may end the node); while that release runs
// the data already reads as unbound. The object comes from
// the engine's heap hooks and goes back to them from its deleting destructor,
// wherever the control deletes it; its allocation function is non-throwing
// (QEL_UTIL_HEAP_OPERATORS_NULL), so a failed allocation yields null and
// constructs nothing, unlike the classes that modules derive from.
#ifndef QEL_GUI_INTERF_GUI_INTERF_NODEITEMDATA_H
#define QEL_GUI_INTERF_GUI_INTERF_NODEITEMDATA_H

#include <wx/treebase.h>

#include <typeinfo>

#include "gui/interf/gui_interf_node.h"
#include "util/base/util_allocator.h"
#include "util/base/util_ptr.h"

class qel_CGuiInterfNodeItemData final : public wxTreeItemData {
 public:
  explicit qel_CGuiInterfNodeItemData(qel_CGuiInterfNode* node) : m_Node(node) {}
  // Clears the binding before the reference is released, so that code run
  // by the node's destruction reads the dying item as unbound rather than
  // being handed the node that is ending.
  ~qel_CGuiInterfNodeItemData() override { m_Node = nullptr; }

  qel_CGuiInterfNodeItemData(const qel_CGuiInterfNodeItemData&) = delete;
  qel_CGuiInterfNodeItemData& operator=(const qel_CGuiInterfNodeItemData&) =
      delete;

  QEL_UTIL_HEAP_OPERATORS_NULL

  // The bound node, borrowed.
  qel_CGuiInterfNode* GetNode() const { return m_Node; }

  // The node that `data` binds, or null when `data` is null or of another
  // class. The class is final and only this library creates its objects, so
  // their type_info is this library's one object: comparing its address
  // decides exactly, without comparing names.
  static qel_CGuiInterfNode* NodeOf(wxTreeItemData* data) {
    if (data == nullptr ||
        &typeid(*data) != &typeid(qel_CGuiInterfNodeItemData))
      return nullptr;
    return static_cast<qel_CGuiInterfNodeItemData*>(data)->m_Node;
  }

 private:
  qel_CUtilPtr<qel_CGuiInterfNode> m_Node;
};

#endif
