// How the editor's window asks the active view to find, replace and go to
// a line, without knowing the view's classes: through the toolkit's own
// events, sent to the view's window alone (propagation stopped, so no
// parent hears them). A view that handles none of them has no text to
// search, and the window says so.
//
//   wxEVT_MENU wxID_FIND       a find starts: the view answers the text
//                              to search for, from its selection (one
//                              line of it), or nothing
//   wxEVT_MENU wxID_REPLACE    the same for a replace; a view whose text
//                              may not change answers kRefused, why
//   wxEVT_FIND                 the find text changed: the match at or
//                              after the selection's start (as typed)
//   wxEVT_FIND_NEXT            the next match after the selection, or
//                              before it without wxFR_DOWN; past the end
//                              (the start) the search goes on from the
//                              other end: kWrapped
//   wxEVT_FIND_REPLACE         replaces the selection when it is a match,
//                              then finds the next one
//   wxEVT_FIND_REPLACE_ALL     replaces every match, as one change of the
//                              document (one undo step)
//   wxEVT_MENU wxID_JUMP_TO    go to line: the view asks the line and
//                              moves there
//
// Flags: wxFR_DOWN, wxFR_MATCHCASE, wxFR_WHOLEWORD (wxFindDialogEvent).
// The sender may hang a qel_SEditorFindReply on the event's client data;
// the view fills it in. Strings are the toolkit's (Unicode).
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_FIND_H
#define QEL_EXAMPLES_EDITOR_EDITOR_FIND_H

#include <wx/event.h>
#include <wx/string.h>

class wxWindow;

// What a view answers to one of the events above.
struct qel_SEditorFindReply {
  enum Outcome {
    kNone,      // nothing to say (the event was not a search)
    kFound,     // a match is selected
    kWrapped,   // a match is selected, found past the other end
    kNotFound,  // no match anywhere; the selection stays
    kRefused,   // not done: `text` says why
  };
  Outcome outcome = kNone;
  int replaced = 0;  // matches replaced
  wxString text;     // the text to search for (wxID_FIND), or the reason
};

// The reply hung on `event`, or null when the sender hung none (the view
// then just does the work). The pointer is the sender's.
inline qel_SEditorFindReply* qel_EditorFindReplyOf(wxCommandEvent& event) {
  return static_cast<qel_SEditorFindReply*>(event.GetClientData());
}

// Sends `event` to `view`'s own handlers, none of its parents'; whether
// one of them handled it. False for a null `view`.
bool qel_EditorSendToView(wxWindow* view, wxEvent& event);

#endif
