// qel_CEditorQuickDialog: the Quick open window. A text field and the best
// matches of what is typed among the project's names (qel_CEditorIndex),
// best first; while the index is still being built it says "indexing…"
// and the list follows what is indexed so far. Up, Down, PageUp and
// PageDown move through the list from the field; Enter (or a double click)
// opens the chosen match and closes the window; Esc closes it.
//
// Modeless: the frame goes on while it is shown. Ownership: the index is
// borrowed and outlives the window (the frame destroys the window before
// it stops the index); the window belongs to its parent, as any dialog.
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_QUICK_DIALOG_H
#define QEL_EXAMPLES_EDITOR_EDITOR_QUICK_DIALOG_H

#include <wx/dialog.h>
#include <wx/timer.h>

#include <functional>
#include <string>
#include <vector>

class qel_CEditorIndex;
class wxListBox;
class wxStaticText;
class wxTextCtrl;
class wxKeyEvent;

class qel_CEditorQuickDialog : public wxDialog {
 public:
  // At most this many matches are listed.
  static const size_t kShown = 100;
  // `open` is called with the project path chosen, after the window has
  // been hidden and before it is destroyed.
  qel_CEditorQuickDialog(wxWindow* parent, const qel_CEditorIndex* index,
                         std::function<void(const std::string&)> open);

  // The matches listed now, best first.
  const std::vector<std::string>& Matches() const { return m_Paths; }
  // The field the user types in.
  wxTextCtrl* Field() const { return m_Field; }
  // Queries the index again for the field's text; the choice stays when
  // the text did not change.
  void Update();

 private:
  void OnKey(wxKeyEvent& event);
  void Choose();

  const qel_CEditorIndex* m_Index;
  std::function<void(const std::string&)> m_Open;
  wxTextCtrl* m_Field;
  wxListBox* m_List;
  wxStaticText* m_State;
  wxTimer m_Timer;  // follows the index while it is built
  std::vector<std::string> m_Paths;
  std::string m_Query;  // of m_Paths
  bool m_Chosen = false;
};

#endif
