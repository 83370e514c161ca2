// qel_CEditorShell: what the rooms below the window (the environment, the
// module session) ask of it: place a view, select a path, show a status
// text, ask the user, and fill the tree again. The frame implements it;
// nothing below the frame knows the frame.
//
// Ownership: the shell is borrowed by its users and outlives them; every
// window it hands out is the shell's. Pointers passed in are borrowed for
// the call.
//
// Threading: the GUI thread only.
#ifndef QEL_EXAMPLES_EDITOR_ENV_EDITOR_SHELL_H
#define QEL_EXAMPLES_EDITOR_ENV_EDITOR_SHELL_H

#include <wx/string.h>
#include <wx/treebase.h>

#include <functional>
#include <string>
#include <vector>

#include "env/editor_tabset.h"

class qel_CGuiInterfDep;
class qel_CGuiInterfProp;
class wxWindow;

class qel_CEditorShell {
 public:
  // Whether an object's class is a given module's.
  using ModuleTest = std::function<bool(const void*)>;
  // What asking about unsaved documents came to.
  enum class Answer {
    kNothingUnsaved,  // no document to ask about: nothing was shown
    kSaved,           // the user chose Save and every document was written
    kDiscarded,       // the user chose Discard: the caller drops the changes
    kCancelled,       // Cancel, no one to ask (headless), or a save failed
  };
  // The tree's expanded folders (project paths, parents first), its
  // selection and the open tabs, to fill it again as it was.
  struct TreeState {
    std::vector<std::string> expanded;
    bool selected = false;  // an item was selected, maybe the root
    std::string selection;
    qel_SEditorTabSet tabs;
  };

  // --- Views -------------------------------------------------------------
  // The main window: the parent of dialogs.
  virtual wxWindow* ShellWindow() = 0;
  // The areas editing views and panels are made in: the page of the tab
  // the next editing view will get, and the property area.
  virtual wxWindow* ShellEditArea() = 0;
  virtual wxWindow* ShellPropArea() = 0;
  // Editing views live in tabs, one each. The next page becomes the tab of
  // the new view `edit` (made in ShellEditArea) of the document at normal
  // path `path`; null shows nothing and empties that page.
  virtual void ShellPlaceEdit(qel_CGuiInterfDep* edit, const std::string& path) = 0;
  // The tab of the view at address `edit` goes (the view may be gone).
  virtual void ShellUnplaceEdit(const qel_CGuiInterfDep* edit) = 0;
  // The tab of `edit` comes to the front.
  virtual void ShellShowEdit(const qel_CGuiInterfDep* edit) = 0;
  // Empties the property area and lets `prop` (null: none) build its
  // controls there.
  virtual void ShellPlaceProp(qel_CGuiInterfProp* prop) = 0;

  // --- The tree ----------------------------------------------------------
  // Selects the item of `path` (its views open); false when there is none.
  virtual bool ShellSelectPath(const std::string& path) = 0;
  // Lists the folder of `item` now, unless it is listed already.
  virtual void ShellListFolder(const wxTreeItemId& item) = 0;
  // The tree as it is now.
  virtual TreeState ShellTreeState() = 0;
  // Fills the tree anew (every resource detected again) as `state` was.
  virtual void ShellRefill(const TreeState& state) = 0;
  // The entry at project path `from` was renamed to `to` on disk: what the
  // environment keeps by path follows it (qel_CEditorEnv::FollowMove), its
  // item is placed again (detected anew) and selected, or the open
  // document's when it was at or below `from`.
  virtual void ShellMoved(const std::string& from, const std::string& to) = 0;
  // Deletes every item whose node `of` owns, the items below it with it.
  virtual void ShellDropNodes(const ModuleTest& of) = 0;
  // A file at project path `path` was read: changes on disk to it show.
  virtual void ShellFileRead(const std::string& path) = 0;

  // --- Status ------------------------------------------------------------
  virtual void ShellSetStatus(const wxString& text) = 0;
  virtual wxString ShellStatus() = 0;
  // The open document or its unsaved state changed: the title shows it.
  virtual void ShellDocumentChanged() = 0;
  // Modules or items came or went: the status bar's counts show it.
  virtual void ShellCountsChanged() = 0;

  // --- Asking the user ---------------------------------------------------
  // Asks about the unsaved documents `paths` before `action` ("quitting"):
  // Save writes them, one that fails cancels (`reason` says why); on
  // kCancelled `reason` says why. Headless, nothing is asked: kCancelled.
  virtual Answer ShellAskUnsaved(const std::vector<std::string>& paths,
                                 const std::string& action, std::string& reason) = 0;

  // The reason a close was not done: "unsaved changes in a.txt, b.txt".
  static std::string UnsavedReason(const std::vector<std::string>& paths) {
    std::string names;
    for (const std::string& path : paths) names += (names.empty() ? "" : ", ") + path;
    return "unsaved changes in " + names;
  }

 protected:
  ~qel_CEditorShell() = default;
};

#endif
