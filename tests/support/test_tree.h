// A test tree facade over a real wxTreeCtrl.
//
// Implements the four operations the item binding uses (the control, first
// child, next sibling, delete) plus insertion and text, straightforwardly on
// the control; counts every call of the four; and can be told to throw from
// any of them, to test what the binding does when a call-out fails. The
// control may be null: the facade then answers like one without a control.
#ifndef QEL_TESTS_SUPPORT_TEST_TREE_H
#define QEL_TESTS_SUPPORT_TEST_TREE_H

#include <stdexcept>

#include "gui/interf/gui_interf_tree.h"

class wxTreeCtrl;

class qel_CTestTree : public qel_CGuiInterfTree {
 public:
  enum Op { kGetTreeCtrl, kGetFirstChild, kGetNextSibling, kDeleteItem, kOpCnt };

  explicit qel_CTestTree(wxTreeCtrl* ctrl) : m_Ctrl(ctrl) {}

  wxTreeCtrl* TreeGetTreeCtrl() override;
  void TreeGetFirstChild(wxTreeItemId& result,
                         const wxTreeItemId& parent) override;
  void TreeGetNextSibling(wxTreeItemId& result,
                          const wxTreeItemId& item) override;
  void TreeDeleteItem(const wxTreeItemId& item) override;
  void TreeInsertItemAt(wxTreeItemId& result, const wxTreeItemId& parent,
                        int idx) override;
  qel_CUtilStr TreeGetItemText(const wxTreeItemId& item) override;
  void TreeSetItemText(const wxTreeItemId& item,
                       const qel_CUtilStr& text) override;

  // Calls of `op` so far.
  int Calls(Op op) const { return m_Calls[op]; }
  // Throw std::runtime_error from the n-th call (1-based, counted from now)
  // of `op`; 0 turns it off.
  void ThrowAt(Op op, int nth) { m_ThrowAt[op] = nth; m_Counted[op] = 0; }

 private:
  void Enter(Op op);

  wxTreeCtrl* m_Ctrl;
  int m_Calls[kOpCnt] = {};
  int m_ThrowAt[kOpCnt] = {};
  int m_Counted[kOpCnt] = {};
};

#endif
