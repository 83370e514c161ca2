// qel_CEditorFindBar: the find bar docked under the editing views.
//
// A row to find (the text, Match case, Whole word, Previous, Next, a note
// saying "Wrapped" or "Not found", Close) and, for a replace, a row below
// (the replacement, Replace, Replace all). Typing searches at once from
// the selection's start; Enter finds the next match, Shift+Enter the
// previous one (Enter in the replacement replaces), Esc closes the bar
// and gives the keyboard back to the view.
//
// The bar knows no view: every search is a wxFindDialogEvent handed to
// `send` (editor_find.h), whose reply the note shows.
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_FIND_BAR_H
#define QEL_EXAMPLES_EDITOR_EDITOR_FIND_BAR_H

#include <wx/panel.h>

#include <functional>

#include "editor_find.h"

class wxBoxSizer;
class wxCheckBox;
class wxKeyEvent;
class wxStaticText;
class wxTextCtrl;

class qel_CEditorFindBar : public wxPanel {
 public:
  // Hands `event` to the active view; answers its reply.
  using Send = std::function<qel_SEditorFindReply(wxCommandEvent& event)>;

  // `send` runs each search; `closed` runs when the bar closes (Esc, Close).
  qel_CEditorFindBar(wxWindow* parent, Send send, std::function<void()> closed);

  // Shows the bar, with its replace row when `replace`; `text`, when not
  // empty, becomes the text to find. The find field gets the keyboard,
  // its text selected; `note` is shown (empty: none).
  void Open(bool replace, const wxString& text, const wxString& note);
  // Hides the bar; `closed` runs.
  void Close();
  bool HasReplace() const;

  // Finds the next match downwards or upwards (F3, Shift+F3); false when
  // there is no text to find.
  bool FindNext(bool down);
  void Replace();
  void ReplaceAll();

  wxString FindText() const;
  // wxFR_MATCHCASE, wxFR_WHOLEWORD as checked.
  int Flags() const;
  // The note the last search left ("Wrapped", "Not found", ...).
  wxString Note() const;
  wxTextCtrl* FindField() const { return m_Find; }
  wxTextCtrl* ReplaceField() const { return m_With; }
  wxCheckBox* MatchCase() const { return m_Case; }
  wxCheckBox* WholeWord() const { return m_Word; }

  // The note for `reply` to a search (`replaceAll`: to a replace all).
  static wxString NoteOf(const qel_SEditorFindReply& reply, bool replaceAll);

 private:
  // Sends a search of `type` with the bar's texts and options; shows the
  // note of its reply.
  void Run(wxEventType type, bool down);
  void SetNote(const wxString& note);
  void OnCharHook(wxKeyEvent& event);

  Send m_Send;
  std::function<void()> m_Closed;
  wxTextCtrl* m_Find;
  wxTextCtrl* m_With;
  wxCheckBox* m_Case;
  wxCheckBox* m_Word;
  wxStaticText* m_Note;
  wxBoxSizer* m_ReplaceRow;
  bool m_SelectOnFocus = false;  // Open gave the field the keyboard
};

#endif
