// qel_CEditorModulesDialog: Help > Modules with a window: the modules
// folder and one line per module file, loaded or refused and why, then the
// detection order and the clashes met, as the headless report lists them. The selected module can be reloaded (a module
// that is not loaded is loaded again) or unloaded, with the prompts and
// effects of qel_CEditorModules; the list then shows the new lines.
//
// Ownership: the frame is borrowed and outlives the dialog.
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_MODULES_DIALOG_H
#define QEL_EXAMPLES_EDITOR_EDITOR_MODULES_DIALOG_H

#include <wx/dialog.h>

class qel_CEditorFrame;
class wxButton;
class wxCommandEvent;
class wxListBox;
class wxStaticText;

class qel_CEditorModulesDialog : public wxDialog {
 public:
  qel_CEditorModulesDialog(qel_CEditorFrame* frame);

  // What the buttons do, for the module at `idx` of the list.
  enum Action { kReload, kUnload };
  // Runs `action` on the module at `idx` as its button does; false when
  // there is no such module or it was held back (its line says why).
  bool Act(int idx, Action action);
  // The lines shown, the folder's first.
  wxArrayString Shown() const;
  // The detection order shown below them, and the clashes met.
  wxString ShownOrder() const;

 private:
  void Fill();
  void OnSelect(wxCommandEvent& event);

  qel_CEditorFrame* m_Frame;
  wxStaticText* m_Folder;
  wxListBox* m_List;
  wxStaticText* m_Order;
  wxButton* m_Reload;
  wxButton* m_Unload;
};

#endif
