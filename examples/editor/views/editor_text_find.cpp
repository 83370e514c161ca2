#include "editor_text_find.h"

#include <wx/fdrepdlg.h>
#include <wx/stc/stc.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "editor_text_match.h"
#include "editor_text_rows.h"
#include "gui/interf/gui_interf_str.h"

namespace {

std::string Utf8(const wxString& text) {
  const wxScopedCharBuffer bytes = text.utf8_str();
  return std::string(bytes.data(), bytes.length());
}

qel_CEditorTextMatch MatchOf(const wxString& what, int flags) {
  return qel_CEditorTextMatch(Utf8(what), (flags & wxFR_MATCHCASE) != 0,
                              (flags & wxFR_WHOLEWORD) != 0);
}

// The match after `from` (`down`) or before it, else the first (last) one
// of the text: kWrapped.
qel_SEditorFindReply::Outcome Locate(const qel_CEditorTextMatch& match, const unsigned char* data,
                                     size_t size, size_t from, bool down, size_t& start,
                                     size_t& end) {
  if (match.Search(data, size, from, down ? size : 0, start, end))
    return qel_SEditorFindReply::kFound;
  if (match.Search(data, size, down ? 0 : size, down ? size : 0, start, end))
    return qel_SEditorFindReply::kWrapped;
  return qel_SEditorFindReply::kNotFound;
}

}  // namespace

qel_CEditorTextFind::qel_CEditorTextFind(wxWindow* view, wxStyledTextCtrl* text,
                                         qel_CEditorTextRows* rows, qel_CGuiInterfEnv* env,
                                         Hooks hooks)
    : m_View(view), m_Text(text), m_Rows(rows), m_Env(env), m_Hooks(std::move(hooks)) {
  view->Bind(wxEVT_MENU, &qel_CEditorTextFind::OnStart, this, wxID_FIND);
  view->Bind(wxEVT_MENU, &qel_CEditorTextFind::OnStart, this, wxID_REPLACE);
  view->Bind(wxEVT_MENU, &qel_CEditorTextFind::OnGoTo, this, wxID_JUMP_TO);
  for (const auto type : {wxEVT_FIND, wxEVT_FIND_NEXT, wxEVT_FIND_REPLACE, wxEVT_FIND_REPLACE_ALL})
    view->Bind(type, &qel_CEditorTextFind::OnFind, this);
}

bool qel_CEditorTextFind::InRows() const { return m_Rows != nullptr && m_Rows->IsShown(); }

long qel_CEditorTextFind::LineCount() const {
  if (!InRows()) return m_Text->GetLineCount();
  size_t size = 0;
  const unsigned char* data = m_Rows->Bytes(size);
  return static_cast<long>(std::count(data, data + size, '\n')) + 1;
}

const unsigned char* qel_CEditorTextFind::TextBytes(size_t& size) const {
  size = static_cast<size_t>(m_Text->GetLength());
  return reinterpret_cast<const unsigned char*>(m_Text->GetCharacterPointer());
}

qel_CEditorTextFind::Outcome qel_CEditorTextFind::Find(const wxString& what, int flags,
                                                       bool down, bool fromStart) {
  if (what.empty()) return qel_SEditorFindReply::kNone;
  if (InRows()) return FindInRows(what, flags, down, fromStart);
  size_t size = 0;
  const unsigned char* data = TextBytes(size);
  const int from = down && !fromStart ? m_Text->GetSelectionEnd() : m_Text->GetSelectionStart();
  size_t start = 0;
  size_t end = 0;
  const Outcome outcome = Locate(MatchOf(what, flags), data, size, static_cast<size_t>(from),
                                 down, start, end);
  if (outcome == qel_SEditorFindReply::kNotFound) return outcome;
  m_Text->SetSelection(static_cast<int>(start), static_cast<int>(end));
  m_Text->ScrollRange(static_cast<int>(start), static_cast<int>(end));
  return outcome;
}

qel_CEditorTextFind::Outcome qel_CEditorTextFind::FindInRows(const wxString& what, int flags,
                                                             bool down, bool fromStart) {
  size_t size = 0;
  const unsigned char* data = m_Rows->Bytes(size);
  if (data == nullptr) return qel_SEditorFindReply::kNotFound;
  // From the last match while its row is still the one selected, else
  // from the selected row's start.
  const int selected = m_Rows->GetSelection();
  size_t at = 0;
  size_t len = 0;
  if (m_RowsLen > 0 && m_RowsAt < size && selected == m_Rows->RowOfOffset(m_RowsAt)) {
    at = m_RowsAt;
    len = m_RowsLen;
  } else if (selected != wxNOT_FOUND) {
    at = m_Rows->RowStart(static_cast<size_t>(selected));
  }
  const size_t from = down && !fromStart ? at + len : at;
  size_t found = 0;
  size_t end = 0;
  const Outcome outcome = Locate(MatchOf(what, flags), data, size, from, down, found, end);
  if (outcome == qel_SEditorFindReply::kNotFound) return outcome;
  m_RowsAt = found;
  m_RowsLen = end - found;
  const long row = m_Rows->RowOfOffset(found);
  m_Rows->SetSelection(static_cast<int>(row));
  m_Rows->ScrollToRow(static_cast<size_t>(row));
  return outcome;
}

qel_CEditorTextFind::Outcome qel_CEditorTextFind::Replace(const wxString& what,
                                                          const wxString& with, int flags,
                                                          bool down, int& replaced,
                                                          wxString& reason) {
  replaced = 0;
  reason = m_Hooks.readOnly ? m_Hooks.readOnly() : wxString();
  if (!reason.empty()) return qel_SEditorFindReply::kRefused;
  if (what.empty()) return qel_SEditorFindReply::kNone;
  const int start = m_Text->GetSelectionStart();
  const int stop = m_Text->GetSelectionEnd();
  size_t size = 0;
  const unsigned char* data = TextBytes(size);
  size_t at = 0;
  size_t end = 0;
  if (start < stop &&
      MatchOf(what, flags).Search(data, size, static_cast<size_t>(start),
                                  static_cast<size_t>(start) + 1, at, end) &&
      end == static_cast<size_t>(stop)) {
    const std::string bytes = Utf8(with);
    m_Hooks.asOneChange([&] {
      m_Text->SetTargetRange(start, stop);
      m_Text->ReplaceTargetRaw(bytes.data(), static_cast<int>(bytes.size()));
    });
    const int after = start + static_cast<int>(bytes.size());
    m_Text->SetSelection(down ? after : start, down ? after : start);
    replaced = 1;
  }
  return Find(what, flags, down, false);
}

int qel_CEditorTextFind::ReplaceAll(const wxString& what, const wxString& with, int flags,
                                    wxString& reason) {
  reason = m_Hooks.readOnly ? m_Hooks.readOnly() : wxString();
  if (!reason.empty()) return -1;
  if (what.empty()) return 0;
  // Every match of the text as it is, then one replacement from the
  // first to the last: the control changes once, whatever their number.
  size_t size = 0;
  const unsigned char* data = TextBytes(size);
  const qel_CEditorTextMatch match = MatchOf(what, flags);
  const std::string bytes = Utf8(with);
  std::string middle;
  size_t first = 0;
  size_t last = 0;
  int count = 0;
  // The caret keeps its place in the text around it (a caret within a
  // match goes to the replacement's start).
  const size_t caret = static_cast<size_t>(m_Text->GetCurrentPos());
  size_t moved = caret;
  for (size_t from = 0, start = 0, end = 0;
       from < size && match.Search(data, size, from, size, start, end); from = end) {
    if (count++ == 0)
      first = start;
    else
      middle.append(reinterpret_cast<const char*>(data) + last, start - last);
    middle += bytes;
    last = end;
    if (end <= caret)
      moved += bytes.size() - (end - start);
    else if (start < caret)
      moved -= caret - start;
  }
  if (count == 0) return 0;
  m_Hooks.asOneChange([&] {
    m_Text->SetTargetRange(static_cast<int>(first), static_cast<int>(last));
    m_Text->ReplaceTargetRaw(middle.data(), static_cast<int>(middle.size()));
  });
  m_Text->GotoPos(static_cast<int>(std::min(moved, static_cast<size_t>(m_Text->GetLength()))));
  return count;
}

bool qel_CEditorTextFind::GoTo(long line, long column) {
  if (line < 1 || line > LineCount() || column < 0) return false;
  if (InRows()) {
    const long row = m_Rows->RowOfLine(static_cast<size_t>(line - 1));
    if (row < 0) return false;
    m_Rows->ScrollToRow(static_cast<size_t>(row));
    m_Rows->SetSelection(static_cast<int>(row));
    return true;
  }
  const int at = static_cast<int>(line - 1);
  const int pos = column > 0 ? m_Text->FindColumn(at, static_cast<int>(column - 1))
                             : m_Text->PositionFromLine(at);
  m_Text->GotoPos(pos);
  m_Text->EnsureVisibleEnforcePolicy(at);
  return true;
}

void qel_CEditorTextFind::OnStart(wxCommandEvent& event) {
  qel_SEditorFindReply* reply = qel_EditorFindReplyOf(event);
  if (reply == nullptr) return;
  reply->outcome = qel_SEditorFindReply::kNone;
  // One line of selection is what the user means to look for.
  const wxString selected = InRows() ? wxString() : m_Text->GetSelectedText();
  if (!selected.empty() && selected.find_first_of("\r\n") == wxString::npos)
    reply->text = selected;
  if (event.GetId() == wxID_REPLACE && m_Hooks.readOnly) {
    const wxString reason = m_Hooks.readOnly();
    if (!reason.empty()) {
      reply->outcome = qel_SEditorFindReply::kRefused;
      reply->text = reason;
    }
  }
}

void qel_CEditorTextFind::OnFind(wxFindDialogEvent& event) {
  qel_SEditorFindReply local;
  qel_SEditorFindReply* reply = qel_EditorFindReplyOf(event);
  if (reply == nullptr) reply = &local;
  const wxEventType type = event.GetEventType();
  const int flags = event.GetFlags();
  const bool down = (flags & wxFR_DOWN) != 0;
  if (type == wxEVT_FIND_REPLACE_ALL) {
    const int count =
        ReplaceAll(event.GetFindString(), event.GetReplaceString(), flags, reply->text);
    reply->replaced = std::max(0, count);
    reply->outcome = count < 0   ? qel_SEditorFindReply::kRefused
                     : count > 0 ? qel_SEditorFindReply::kFound
                                 : qel_SEditorFindReply::kNotFound;
  } else if (type == wxEVT_FIND_REPLACE) {
    reply->outcome = Replace(event.GetFindString(), event.GetReplaceString(), flags, down,
                             reply->replaced, reply->text);
  } else {
    reply->outcome = Find(event.GetFindString(), flags, down, type == wxEVT_FIND);
  }
}

void qel_CEditorTextFind::OnGoTo(wxCommandEvent& event) {
  qel_SEditorFindReply local;
  qel_SEditorFindReply* reply = qel_EditorFindReplyOf(event);
  if (reply == nullptr) reply = &local;
  const long lines = LineCount();
  const long current = InRows() ? std::max(0, m_Rows->GetSelection()) + 1
                                : m_Text->GetCurrentLine() + 1;
  qel_CUtilStr answer;
  const std::string prompt = "Go to line (1-" + std::to_string(lines) + "), or line:column:";
  if (m_Env == nullptr ||
      !m_Env->EnvAskText(answer, prompt.c_str(), std::to_string(current).c_str())) {
    reply->outcome = qel_SEditorFindReply::kNone;
    return;
  }
  const char* text = answer.GetChars();
  char* rest = nullptr;
  const long line = std::strtol(text, &rest, 10);
  long column = 0;
  if (rest != nullptr && *rest == ':') column = std::strtol(rest + 1, &rest, 10);
  while (rest != nullptr && *rest == ' ') ++rest;
  if (rest == text || rest == nullptr || *rest != '\0' || !GoTo(line, column)) {
    reply->outcome = qel_SEditorFindReply::kRefused;
    reply->text = qel_GuiInterfWxStrOfEngChars(text) + ": no such line (the document has " +
                  std::to_string(lines) + (lines == 1 ? " line)" : " lines)");
    return;
  }
  reply->outcome = qel_SEditorFindReply::kFound;
  if (InRows())
    m_Rows->SetFocus();
  else
    m_Text->SetFocus();
}
