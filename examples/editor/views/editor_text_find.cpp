#include "editor_text_find.h"

#include <wx/fdrepdlg.h>
#include <wx/stc/stc.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include "editor_text_rows.h"
#include "gui/interf/gui_interf_str.h"

namespace {

int StcFlags(int flags) {
  return ((flags & wxFR_MATCHCASE) != 0 ? wxSTC_FIND_MATCHCASE : 0) |
         ((flags & wxFR_WHOLEWORD) != 0 ? wxSTC_FIND_WHOLEWORD : 0);
}

// Word bytes as the styled text control counts them in UTF-8: letters,
// digits, "_" and every byte of a character beyond ASCII.
bool WordByte(unsigned char c) {
  return c >= 0x80 || c == '_' || (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
}

bool SameByte(unsigned char a, unsigned char b, bool matchCase) {
  if (matchCase || a >= 0x80 || b >= 0x80) return a == b;
  return std::tolower(a) == std::tolower(b);
}

// Whether `what` matches the bytes at `at` of `data` (`size` bytes).
bool MatchAt(const unsigned char* data, size_t size, size_t at, const std::string& what,
             int flags) {
  if (at + what.size() > size) return false;
  const bool matchCase = (flags & wxFR_MATCHCASE) != 0;
  for (size_t i = 0; i < what.size(); ++i)
    if (!SameByte(data[at + i], static_cast<unsigned char>(what[i]), matchCase)) return false;
  if ((flags & wxFR_WHOLEWORD) == 0) return true;
  const size_t end = at + what.size();
  return (at == 0 || !WordByte(data[at - 1]) || !WordByte(data[at])) &&
         (end == size || !WordByte(data[end]) || !WordByte(data[end - 1]));
}

// The first match starting in [from, to) (forwards), or the last one
// starting in [to, from) (backwards, `to` < `from`); `size` when none.
size_t SearchBytes(const unsigned char* data, size_t size, const std::string& what, int flags,
                   size_t from, size_t to) {
  if (from <= to) {
    for (size_t at = from; at < to; ++at)
      if (MatchAt(data, size, at, what, flags)) return at;
  } else {
    for (size_t at = from; at-- > to;)
      if (MatchAt(data, size, at, what, flags)) return at;
  }
  return size;
}

std::string Utf8(const wxString& text) {
  const wxScopedCharBuffer bytes = text.utf8_str();
  return std::string(bytes.data(), bytes.length());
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

int qel_CEditorTextFind::SearchText(const wxString& what, int flags, int from, int to, int& end) {
  m_Text->SetSearchFlags(StcFlags(flags));
  m_Text->SetTargetRange(from, to);
  const int at = m_Text->SearchInTarget(what);
  end = at >= 0 ? m_Text->GetTargetEnd() : -1;
  return at;
}

qel_CEditorTextFind::Outcome qel_CEditorTextFind::Find(const wxString& what, int flags,
                                                       bool down, bool fromStart) {
  if (what.empty()) return qel_SEditorFindReply::kNone;
  if (InRows()) return FindInRows(what, flags, down, fromStart);
  const int len = m_Text->GetLength();
  const int from = down && !fromStart ? m_Text->GetSelectionEnd() : m_Text->GetSelectionStart();
  int end = -1;
  int at = down ? SearchText(what, flags, from, len, end) : SearchText(what, flags, from, 0, end);
  Outcome outcome = qel_SEditorFindReply::kFound;
  if (at < 0) {
    at = down ? SearchText(what, flags, 0, len, end) : SearchText(what, flags, len, 0, end);
    outcome = qel_SEditorFindReply::kWrapped;
  }
  if (at < 0) return qel_SEditorFindReply::kNotFound;
  m_Text->SetSelection(at, end);
  m_Text->ScrollRange(at, end);
  return outcome;
}

qel_CEditorTextFind::Outcome qel_CEditorTextFind::FindInRows(const wxString& what, int flags,
                                                             bool down, bool fromStart) {
  size_t size = 0;
  const unsigned char* data = m_Rows->Bytes(size);
  const std::string bytes = Utf8(what);
  if (data == nullptr || bytes.empty()) return qel_SEditorFindReply::kNotFound;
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
  size_t found = down ? SearchBytes(data, size, bytes, flags, from, size)
                      : SearchBytes(data, size, bytes, flags, from, 0);
  Outcome outcome = qel_SEditorFindReply::kFound;
  if (found == size) {
    found = down ? SearchBytes(data, size, bytes, flags, 0, size)
                 : SearchBytes(data, size, bytes, flags, size, 0);
    outcome = qel_SEditorFindReply::kWrapped;
  }
  if (found == size) return qel_SEditorFindReply::kNotFound;
  m_RowsAt = found;
  m_RowsLen = bytes.size();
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
  int end = -1;
  if (start < stop && SearchText(what, flags, start, stop, end) == start && end == stop) {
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
  const std::string bytes = Utf8(with);
  const int size = static_cast<int>(bytes.size());
  int count = 0;
  // The caret keeps its place in the text around it (a caret within a
  // match goes to the replacement's start).
  int caret = m_Text->GetCurrentPos();
  m_Hooks.asOneChange([&] {
    int from = 0;
    for (;;) {
      int end = -1;
      const int at = SearchText(what, flags, from, m_Text->GetLength(), end);
      if (at < 0 || end <= at) break;
      m_Text->SetTargetRange(at, end);
      m_Text->ReplaceTargetRaw(bytes.data(), size);
      if (end <= caret)
        caret += size - (end - at);
      else if (at < caret)
        caret = at;
      from = at + size;
      ++count;
    }
  });
  m_Text->GotoPos(std::min(caret, m_Text->GetLength()));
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
