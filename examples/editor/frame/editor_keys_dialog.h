// qel_CEditorKeysDialog: Help > Keyboard. One row per key: the keys of the
// menu bar's items, read from the menu bar when the window opens (so every
// command added to a menu with its key is listed with its menu path, e.g.
// "File > Save As"), then the keys handled outside the menus
// (qel_EditorExtraKeys). Esc or the close box closes it.
//
// Modeless: the frame goes on while it is shown. Ownership: the window
// belongs to its parent, as any dialog; the menu bar is only read while the
// rows are made.
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_KEYS_DIALOG_H
#define QEL_EXAMPLES_EDITOR_EDITOR_KEYS_DIALOG_H

#include <wx/dialog.h>

#include <string>
#include <vector>

class wxListCtrl;
class wxMenuBar;

// One row of the keyboard's list.
struct qel_SEditorKeyRow {
  std::string keys;     // as the menu shows it, e.g. "Ctrl+Shift+S"
  std::string command;  // a menu path ("File > Save As") or what it does
  std::string where;    // "Menu", or where an extra key applies ("Tree")
};

// The keys of every item of `bar` (submenus included) that has one, in menu
// order; the label's mnemonics and trailing dots are left out of the path.
// Empty for null.
std::vector<qel_SEditorKeyRow> qel_EditorMenuKeys(const wxMenuBar* bar);
// The menu keys of `bar`, then the rows of qel_EditorExtraKeys.
std::vector<qel_SEditorKeyRow> qel_EditorAllKeys(const wxMenuBar* bar);
// The rows as text, one line each ("Ctrl+S  File > Save  (Menu)").
std::string qel_EditorKeysText(const std::vector<qel_SEditorKeyRow>& rows);

class qel_CEditorKeysDialog : public wxDialog {
 public:
  // The name the window is found by (wxWindow::FindWindowByName).
  static const char* const kName;
  // Lists the keys of `bar` (may be null: the extra keys only).
  qel_CEditorKeysDialog(wxWindow* parent, const wxMenuBar* bar);
  // The rows listed, in order.
  const std::vector<qel_SEditorKeyRow>& Rows() const { return m_Rows; }
  wxListCtrl* List() const { return m_List; }

 private:
  std::vector<qel_SEditorKeyRow> m_Rows;
  wxListCtrl* m_List;
};

#endif
