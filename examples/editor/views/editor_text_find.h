// qel_CEditorTextFind: find, replace and go to line in a text view, on the
// events of editor_find.h.
//
// It works on the view's styled text control, or on its rows view while
// the document is shown in rows (a line over 1 MiB: read-only), matching
// both the same way (qel_CEditorTextMatch: match case, whole word). A
// found match is selected and scrolled into view.
//
// A replace goes through the view's own change path (`asOneChange`), so
// it reaches the document, its undo history and its unsaved mark like
// typing; a replace all is one change. A view whose text may not change
// (`readOnly` names why) refuses every replace with that reason.
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_TEXT_FIND_H
#define QEL_EXAMPLES_EDITOR_EDITOR_TEXT_FIND_H

#include <wx/string.h>

#include <cstddef>
#include <functional>

#include "editor_find.h"
#include "gui/interf/gui_interf_env.h"
#include "util/base/util_eye.h"

class wxFindDialogEvent;
class wxStyledTextCtrl;
class qel_CEditorTextRows;

class qel_CEditorTextFind {
 public:
  using Outcome = qel_SEditorFindReply::Outcome;
  struct Hooks {
    // Why the text may not change now; empty when it may.
    std::function<wxString()> readOnly;
    // Runs `change`, which changes the control's text, as one change of
    // the document.
    std::function<void(const std::function<void()>& change)> asOneChange;
  };

  // Binds the events of editor_find.h on `view`, whose controls `text`
  // and `rows` are (borrowed: children of `view`, which outlives this);
  // `env` (watched) asks the user for a line.
  qel_CEditorTextFind(wxWindow* view, wxStyledTextCtrl* text, qel_CEditorTextRows* rows,
                      qel_CGuiInterfEnv* env, Hooks hooks);
  qel_CEditorTextFind(const qel_CEditorTextFind&) = delete;
  qel_CEditorTextFind& operator=(const qel_CEditorTextFind&) = delete;

  // Selects the first match of `what` from the selection's start
  // (`fromStart`) or end, downwards or (`down` false) upwards to the
  // selection's start, wrapping around once. `flags`: wxFR_MATCHCASE,
  // wxFR_WHOLEWORD.
  Outcome Find(const wxString& what, int flags, bool down, bool fromStart);
  // Replaces the selection by `with` when it is a match of `what`, then
  // finds the next match. `replaced` receives 0 or 1; kRefused when the
  // text may not change (`reason` says why).
  Outcome Replace(const wxString& what, const wxString& with, int flags, bool down,
                  int& replaced, wxString& reason);
  // Replaces every match as one change; how many, or -1 when the text may
  // not change (`reason` says why).
  int ReplaceAll(const wxString& what, const wxString& with, int flags, wxString& reason);
  // Moves the caret to 1-based `line` and `column` (0: the line's start);
  // false, nothing moved, when the document has no such line.
  bool GoTo(long line, long column);
  // The number of lines of the document shown.
  long LineCount() const;

 private:
  bool InRows() const;
  void OnStart(wxCommandEvent& event);
  void OnFind(wxFindDialogEvent& event);
  void OnGoTo(wxCommandEvent& event);
  // The control's bytes (valid until the text changes) and their number.
  const unsigned char* TextBytes(size_t& size) const;
  Outcome FindInRows(const wxString& what, int flags, bool down, bool fromStart);

  wxWindow* m_View;
  wxStyledTextCtrl* m_Text;
  qel_CEditorTextRows* m_Rows;
  qel_CUtilEye<qel_CGuiInterfEnv> m_Env;
  Hooks m_Hooks;
  // In rows: the last match (byte offset and length); its row is selected.
  size_t m_RowsAt = 0;
  size_t m_RowsLen = 0;
};

#endif
