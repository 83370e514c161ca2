// qel_CEditorCloseDialog: the one question asked before anything would drop
// unsaved changes (quitting, the window's close box, closing a document,
// opening another project, unloading or reloading a module).
//
// It lists the documents with unsaved changes and offers Save, Discard and
// Cancel. Only a click on Save or Discard (or Alt+S, Alt+D, or Space/Enter
// on one of those two buttons once the user moved there) is a choice: the
// focus and the default button start on Cancel, and Esc, the close box and
// any other key end the dialog as Cancel, so keys typed while it pops up
// choose nothing.
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_CLOSE_DIALOG_H
#define QEL_EXAMPLES_EDITOR_EDITOR_CLOSE_DIALOG_H

#include <wx/dialog.h>

#include <string>
#include <vector>

#include "env/editor_shell.h"

class qel_CEditorEnv;
class wxKeyEvent;

class qel_CEditorCloseDialog : public wxDialog {
 public:
  // ShowModal's answers for Save and Discard; every other answer is Cancel.
  enum { kSave = wxID_SAVE, kDiscard = wxID_NO };

  // `paths`: the project paths of the unsaved documents; `action` ends the
  // question "Save them before ...?" ("quitting"). `parent` is borrowed.
  qel_CEditorCloseDialog(wxWindow* parent, const std::vector<std::string>& paths,
                         const std::string& action);

  // What Ask did (see qel_CEditorShell::Answer).
  using Answer = qel_CEditorShell::Answer;
  // Asks about `paths` (unsaved documents of `env`) before `action`, with
  // the dialog above `parent` (borrowed). Save writes them; one that cannot
  // be written cancels, its reason shown by the environment and in
  // `reason` ("could not save a.txt: ..."). Headless, nothing is asked and
  // the answer is kCancelled. On kCancelled `reason` says why; Discard
  // itself changes nothing: the caller drops what it closes.
  static Answer Ask(qel_CEditorEnv& env, wxWindow* parent,
                    const std::vector<std::string>& paths, const std::string& action,
                    std::string& reason);
  // The reason a close was not done: "unsaved changes in a.txt, b.txt".
  static std::string UnsavedReason(const std::vector<std::string>& paths) {
    return qel_CEditorShell::UnsavedReason(paths);
  }

 private:
  void OnKey(wxKeyEvent& event);

  wxWindow* m_Save;
  wxWindow* m_Discard;
};

#endif
