// The frame's find commands: the find bar under the editing views, whose
// searches go to the active view as the toolkit's find events
// (editor_find.h), and Go to line, which the active view asks itself. The
// frame never knows the view's classes: a view that does not handle the
// events has no text to search.
#include <wx/fdrepdlg.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/splitter.h>

#include "editor_find.h"
#include "frame/editor_find_bar.h"
#include "frame/editor_frame.h"
#include "gui/interf/gui_interf_str.h"

namespace {

// Beyond the frame's own numbers (editor_frame.cpp).
enum { kIdFindNext = wxID_HIGHEST + 401, kIdFindPrevious, kIdGoToLine };

const char* const kNoText = "This document has no text to search";

}  // namespace

void qel_CEditorFrame::AddFindMenu(wxMenu* edit) {
  edit->AppendSeparator();
  edit->Append(wxID_FIND, "&Find...\tCtrl+F", "Find text in the document");
  edit->Append(kIdFindNext, "Find &next\tF3", "Find the next match");
  edit->Append(kIdFindPrevious, "Find pre&vious\tShift+F3", "Find the previous match");
  edit->Append(wxID_REPLACE, "R&eplace...\tCtrl+H", "Replace text in the document");
  edit->Append(kIdGoToLine, "&Go to line...\tCtrl+G", "Move to a line of the document");
}

void qel_CEditorFrame::BindFindCommands() {
  for (const int id : {int(wxID_FIND), int(kIdFindNext), int(kIdFindPrevious),
                       int(wxID_REPLACE), int(kIdGoToLine)}) {
    Bind(wxEVT_MENU, [this, id](wxCommandEvent&) { FindCommand(id); }, id);
    // Only a document can be searched.
    Bind(wxEVT_UPDATE_UI,
         [this](wxUpdateUIEvent& event) { event.Enable(m_Env.EnvGetActiveDep() != nullptr); },
         id);
  }
}

void qel_CEditorFrame::AddFindBar() {
  // The bar sits under the edit area, in a column that takes the area's
  // place in its splitter (or its sizer).
  wxWindow* holder = m_EditArea->GetParent();
  auto* column = new wxPanel(holder);
  auto* splitter = dynamic_cast<wxSplitterWindow*>(holder);
  if (splitter != nullptr)
    splitter->ReplaceWindow(m_EditArea, column);
  else if (holder->GetSizer() != nullptr)
    holder->GetSizer()->Replace(m_EditArea, column, true);
  m_EditArea->Reparent(column);
  const auto send = [this](wxCommandEvent& event) {
    qel_SEditorFindReply reply;
    event.SetClientData(&reply);
    wxWindow* view = dynamic_cast<wxWindow*>(m_Env.EnvGetActiveDep());
    if (!qel_EditorSendToView(view, event)) {
      reply.outcome = qel_SEditorFindReply::kRefused;
      reply.text = kNoText;
    }
    const wxString note = qel_CEditorFindBar::NoteOf(reply, event.GetEventType() ==
                                                               wxEVT_FIND_REPLACE_ALL);
    // The status bar says it too, and forgets it once it no longer holds.
    if (!note.empty() || GetStatusBar()->GetStatusText() == m_FindStatus)
      m_Env.EnvSetStatusText(qel_GuiInterfEngStrOfWxStr(note));
    m_FindStatus = note;
    return reply;
  };
  m_FindBar = new qel_CEditorFindBar(column, send, [this] {
    qel_CGuiInterfDep* view = m_Env.EnvGetActiveDep();
    if (view != nullptr) m_Env.EnvActivateDep(view);
  });
  m_FindBar->Hide();
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_EditArea, 1, wxEXPAND);
  sizer->Add(m_FindBar, 0, wxEXPAND);
  column->SetSizer(sizer);
}

void qel_CEditorFrame::FindCommand(int id) {
  wxWindow* view = dynamic_cast<wxWindow*>(m_Env.EnvGetActiveDep());
  qel_SEditorFindReply reply;
  if (id == wxID_FIND || id == wxID_REPLACE) {
    wxCommandEvent start(wxEVT_MENU, id);
    start.SetClientData(&reply);
    if (!qel_EditorSendToView(view, start)) {
      m_Env.EnvSetStatusText(kNoText);
      return;
    }
    const bool refused = reply.outcome == qel_SEditorFindReply::kRefused;
    m_FindBar->Open(id == wxID_REPLACE, refused ? wxString() : reply.text,
                    refused ? reply.text : wxString());
  } else if (id == kIdFindNext || id == kIdFindPrevious) {
    // With nothing to find yet, the bar opens to ask.
    if (!m_FindBar->FindNext(id == kIdFindNext)) FindCommand(wxID_FIND);
  } else if (id == kIdGoToLine) {
    wxCommandEvent go(wxEVT_MENU, wxID_JUMP_TO);
    go.SetClientData(&reply);
    if (!qel_EditorSendToView(view, go))
      m_Env.EnvSetStatusText("This document has no lines to go to");
    else if (reply.outcome == qel_SEditorFindReply::kRefused)
      m_Env.EnvSetStatusText(qel_GuiInterfEngStrOfWxStr(reply.text));
  }
}
