#include "editor_ilk_text.h"

#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/stc/stc.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "editor_text.h"
#include "editor_text_find.h"
#include "editor_text_rows.h"
#include "editor_text_stc.h"
#include "editor_view.h"
#include "gui/interf/gui_interf_module.h"
#include "gui/interf/gui_interf_str.h"

namespace {

// Node commands come first, then the view's.
enum { kCmdRevert = 2, kCmdCount, kCmdTotal };

// DetectByPath compares these with the end of the path case by case, so "a.TXT" is not claimed.
const char* const kExtensions[] = {".txt", ".md", ".cfg", ".ini",
                                   ".json", ".xml", ".csv", ".log"};

// Builds the string from an explicit size, so zero bytes inside the chunk survive; a null or empty
// chunk gives an empty string.
std::string TextOf(qel_CUtilSnkChunk* chunk) {
  if (chunk == nullptr || chunk->GetSize() == 0) return std::string();
  return std::string(reinterpret_cast<const char*>(chunk->GetData()),
                     static_cast<size_t>(chunk->GetSize()));
}

// Documents up to this size reach the chunk at every change; larger ones
// once the change is done (at idle), so typing stays quick.
const size_t kFlushAtOnce = 4 << 20;

// A document with a line longer than this is shown in rows, read-only
// (editor_text_rows.h): the styled text control lays out a whole line at
// a time, which takes seconds for lines of megabytes.
const size_t kLongLine = 1 << 20;


// The editing view: the toolkit's styled text control, which holds the
// document's bytes as they are (UTF-8, line ends untouched) and lays out
// long lines and large documents quickly. Bytes that are not UTF-8 text
// (a zero byte, an ill-formed sequence) are shown read-only with a note
// and never written back.
class TextEdit : public qel_CEditorEdit {
 public:
  TextEdit(wxWindow* parent, qel_CGuiInterfEnv* env, qel_CGuiInterfIlk* ilk,
           int firstCmd)
      : qel_CEditorEdit(parent, env, ilk, "text", firstCmd) {
    m_Note = new wxStaticText(this, wxID_ANY, wxString());
    m_Note->SetForegroundColour(*wxRED);
    m_Note->Hide();
    GetSizer()->Add(m_Note, 0, wxLEFT | wxRIGHT, 6);
    m_Text = new wxStyledTextCtrl(this, wxID_ANY);
    m_Text->SetCodePage(wxSTC_CP_UTF8);
    m_Text->SetMarginType(0, wxSTC_MARGIN_NUMBER);
    m_Text->SetMarginWidth(0, m_Text->TextWidth(wxSTC_STYLE_LINENUMBER, "_99999"));
    m_Text->StyleSetForeground(wxSTC_STYLE_DEFAULT + 1, wxColour(0, 0, 160));
    m_Text->SetLayoutCache(wxSTC_CACHE_PAGE);
    // The caret's line is shown, also while another window has the keyboard.
    m_Text->SetCaretLineVisible(true);
    m_Text->SetCaretLineVisibleAlways(true);
    m_Text->SetCaretLineBackground(wxColour(232, 240, 254));
    // Undo is the editor's (one history for every view and document): the
    // control keeps none of its own, and its undo keys ask the editor.
    m_Text->SetUndoCollection(false);
    AddBody(m_Text);
    m_Rows = new qel_CEditorTextRows(this);
    m_Rows->Hide();
    AddBody(m_Rows);
    m_Text->Bind(wxEVT_STC_CHANGE, &TextEdit::OnText, this);
    m_Text->Bind(wxEVT_KEY_DOWN, &TextEdit::OnKey, this);
    qel_CEditorTextFind::Hooks hooks;
    hooks.readOnly = [this] { return ReadOnlyReason(); };
    hooks.asOneChange = [this](const std::function<void()>& change) { AsOneChange(change); };
    m_Find.reset(new qel_CEditorTextFind(this, m_Text, m_Rows, env, hooks));
  }

  // Hands the control's bytes to the chunk when the user changed them; the
  // environment refreshes the other views and marks the owner dirty.
  bool DepFlush() override {
    m_Pending = false;
    if (m_Chunk == nullptr || !m_Edited || !m_IsText || m_Long) return true;
    const size_t len = static_cast<size_t>(m_Text->GetLength());
    const wxCharBuffer bytes = m_Text->GetTextRaw();
    m_Chunk->SetData(bytes.data(), static_cast<int>(len));
    m_Edited = false;
    if (m_Env != nullptr) m_Env->EnvChunkChanged(m_Chunk, this);
    return true;
  }
  bool DepSaveAll() override {
    if (!DepFlush()) return false;
    if (m_Own != nullptr) m_Own->OwnSave();
    return m_Own == nullptr || !m_Own->OwnIsDirty();
  }
  // Also when the bytes are not text, or shown in rows: they are shown,
  // never changed.
  bool DepPreventModify() override {
    return !m_IsText || m_Long || qel_CEditorEdit::DepPreventModify();
  }
  void DepActivate() override { m_Text->SetFocus(); }
  // `info` is a 1-based line number.
  bool DepJumpToInfo(const qel_CUtilStr& info) override {
    return m_Find->GoTo(std::strtol(info.GetChars(), nullptr, 10), 0);
  }
  bool DepExtChanged(const qel_CUtilStr& path) override {
    return m_Path == path.GetChars();
  }
  void DepOwnMenuItems(wxMenu* menu) override {
    if (menu == nullptr || m_FirstCmd < 0) return;
    menu->Append(m_FirstCmd + kCmdRevert, "Revert to saved");
    menu->Append(m_FirstCmd + kCmdCount, "Count lines");
  }
  void DepCmd(int cmd) override {
    if (m_Env == nullptr || m_FirstCmd < 0) return;
    if (cmd == m_FirstCmd + kCmdRevert) {
      m_Env->EnvFileChanged(m_Path.c_str());
    } else if (cmd == m_FirstCmd + kCmdCount) {
      const std::string lines = std::to_string(m_Find->LineCount());
      m_Env->EnvShowMessage(m_Path.c_str(), (lines + " lines").c_str());
    }
  }

  // Shows a sample document of the project through a private copy of its
  // chunk, types into the control and checks what reaches the chunk; then
  // bytes that are not text, which must stay as they are.
  void DepSelfTest(qel_CUtilSet<qel_CUtilStr>& results) override {
    qel_CEditorCheck check("text.edit");
    const std::string path = SamplePath();
    // m_Env needs no check of its own: SamplePath answers a non-empty path only when there is an
    // environment.
    qel_CUtilPtr<qel_CUtilSnkChunk> shared =
        !path.empty() ? m_Env->EnvFindChunk(path.c_str()) : nullptr;
    if (path.empty()) check.Skip();
    if (!path.empty() && check.Expect(shared != nullptr, "its chunk")) {
      const std::string before = TextOf(shared);
      qel_CUtilPtr<qel_CUtilSnkChunk> copy =
          qel_CUtilSnkWork::CreateChunkCopy(shared);
      // The path goes in before the chunk, because ShowChunk chooses the colouring from m_Path.
      DepSetPath(path.c_str());
      DepSetChunk(copy);
      const wxCharBuffer shown = m_Text->GetTextRaw();
      check.Expect(std::string(shown.data(), static_cast<size_t>(m_Text->GetLength())) ==
                       before,
                   "shows the document's bytes");
      check.Expect(!DepIsDirty(), "clean when shown");
      const char* typed = " \xE2\x9C\x93";  // a check mark, beyond ASCII
      m_Text->AppendText(wxString::FromUTF8(typed));
      // A small document has already been flushed by the change event; one above kFlushAtOnce has
      // only queued its flush, so this call brings the chunk up to date before the checks.
      DepFlush();
      check.Expect(DepIsDirty(), "typing makes it dirty");
      check.Expect(TextOf(copy) == before + typed, "the typing reaches the chunk");
      check.Expect(TextOf(shared) == before, "the shared chunk stays untouched");
      DepResetDirty();
      check.Expect(!DepIsDirty(), "clean after a reset");
      check.Expect(DepJumpToInfo("1") && !DepJumpToInfo("0") &&
                       !DepJumpToInfo("100000"),
                   "jumps to existing lines only");
      // The explicit length of 6 keeps the zero byte, which a plain C string would end at.
      const std::string odd("a\0b\xFF\r\n", 6);
      qel_CUtilPtr<qel_CUtilSnkChunk> bytes = new qel_CUtilSnkChunk;
      bytes->SetData(odd.data(), static_cast<int>(odd.size()));
      DepSetChunk(bytes);
      check.Expect(DepPreventModify() && m_Text->GetReadOnly() && m_Note->IsShown(),
                   "bytes that are not text are read-only, with a note");
      check.Expect(DepFlush() && TextOf(bytes) == odd, "and stay as they are");
    }
    check.Report(results);
  }

 protected:
  void ShowChunk() override {
    const unsigned char* data = m_Chunk != nullptr ? m_Chunk->GetData() : nullptr;
    const size_t size = m_Chunk != nullptr ? static_cast<size_t>(m_Chunk->GetSize()) : 0;
    const size_t good = data != nullptr ? qel_EditorTextPrefix(data, size, false) : 0;
    if (size > kLongLine && qel_EditorLongestLine(data, size) > kLongLine) {
      ShowRows(good == size, good);
      return;
    }
    if (m_Long) {
      m_Long = false;
      m_Rows->ShowText(nullptr);
      m_Rows->Hide();
      m_Text->Show();
    }
    // The same document shown again (an undo, another view's change): only
    // the part that differs is replaced, the caret and the scrolling stay.
    if (m_IsText && good == size && m_ShownPath == m_Path && m_ShownChunk == m_Chunk) {
      ShowChange(data, size);
      return;
    }
    m_ShownPath = m_Path;
    m_ShownChunk = m_Chunk;
    m_IsText = good == size;
    m_Showing = true;
    m_Text->SetReadOnly(false);
    m_Text->ClearAll();
    if (size > 0) m_Text->AppendTextRaw(reinterpret_cast<const char*>(data), static_cast<int>(size));
    m_Text->EmptyUndoBuffer();
    m_Text->SetSavePoint();
    m_Text->GotoPos(0);
    m_Text->SetLexer(qel_EditorStcLexerOf(m_Path));
    // The line numbers' margin holds the last one (five digits at least).
    const wxString digits(wxString::Format("%d", m_Text->GetLineCount()).length(), '9');
    m_Text->SetMarginWidth(0, m_Text->TextWidth(wxSTC_STYLE_LINENUMBER,
                                                "_" + (digits.length() < 5 ? "99999" : digits)));
    m_Text->Colourise(0, -1);
    m_Text->SetReadOnly(DepPreventModify());
    m_Showing = false;
    m_Edited = false;
    m_Note->SetLabel(m_IsText ? wxString()
                              : wxString::Format("Not UTF-8 text (byte %zu is not): shown "
                                                 "read-only, the file is kept as it is.",
                                                 good));
    m_Note->Show(!m_IsText);
    Layout();
  }

 private:
  // Shows the chunk in rows, read-only, and says so.
  void ShowRows(bool isText, size_t good) {
    m_Long = true;
    m_IsText = isText;
    m_Edited = false;
    m_ShownPath.clear();
    m_ShownChunk = nullptr;
    m_Showing = true;
    m_Text->SetReadOnly(false);
    m_Text->ClearAll();
    // Hidden and empty: no key may land in it.
    m_Text->SetReadOnly(true);
    m_Showing = false;
    m_Text->Hide();
    m_Rows->ShowText(m_Chunk);
    m_Rows->Show();
    wxString note = wxString::Format(
        "A line over %zu MiB: read-only, shown in rows (the file is kept as it is).",
        kLongLine >> 20);
    if (!isText) note += wxString::Format(" Not UTF-8 text from byte %zu.", good);
    m_Note->SetLabel(note);
    m_Note->Show();
    Layout();
  }
  // Replaces the range of the control's text that differs from the `size`
  // bytes at `data` and puts the caret after it.
  void ShowChange(const unsigned char* data, size_t size) {
    m_Showing = true;
    const bool changed = qel_EditorStcShowChange(m_Text, data, size);
    m_Showing = false;
    if (changed) m_Edited = false;
  }
  // Why the text may not change now; empty when it may.
  wxString ReadOnlyReason() {
    if (m_Long) return "This document is read-only: it has a line over 1 MiB, shown in rows";
    if (!m_IsText) return "This document is read-only: it is not UTF-8 text";
    if (DepPreventModify()) return "This document may not be changed now";
    return wxString();
  }
  // `change` changes the control's text: it reaches the chunk once, as
  // one step of the undo history, after the edits before it.
  void AsOneChange(const std::function<void()>& change) {
    if (m_Edited) DepFlush();
    m_Batch = true;
    change();
    m_Batch = false;
    if (!m_Edited) return;
    MarkDirty();
    if (m_Env != nullptr) m_Env->EnvUndoBegin("Replace");
    DepFlush();
    if (m_Env != nullptr) m_Env->EnvUndoEnd();
  }
  // The undo keys go to the editor's history.
  void OnKey(wxKeyEvent& event) {
    const bool ctrl = event.GetModifiers() == wxMOD_CONTROL;
    const bool ctrlShift = event.GetModifiers() == (wxMOD_CONTROL | wxMOD_SHIFT);
    const int key = event.GetKeyCode();
    if (m_Env != nullptr && ctrl && key == 'Z') {
      m_Env->EnvUndo();
    } else if (m_Env != nullptr && ((ctrl && key == 'Y') || (ctrlShift && key == 'Z'))) {
      m_Env->EnvRedo();
    } else {
      event.Skip();
    }
  }
  void OnText(wxStyledTextEvent&) {
    if (m_Showing) return;
    m_Edited = true;
    if (m_Batch) return;
    MarkDirty();
    if (static_cast<size_t>(m_Text->GetLength()) <= kFlushAtOnce) {
      DepFlush();
    } else if (!m_Pending) {
      m_Pending = true;
      CallAfter([this] { if (m_Pending) DepFlush(); });
    }
  }

  wxStaticText* m_Note;
  wxStyledTextCtrl* m_Text;
  qel_CEditorTextRows* m_Rows;
  bool m_Long = false;
  bool m_IsText = true;
  bool m_Showing = false;
  bool m_Edited = false;
  bool m_Pending = false;
  bool m_Batch = false;  // within AsOneChange
  std::unique_ptr<qel_CEditorTextFind> m_Find;
  // What the control shows: the path and chunk of the last full showing.
  std::string m_ShownPath;
  qel_CUtilSnkChunk* m_ShownChunk = nullptr;
};

class TextProp : public qel_CEditorProp {
 public:
  TextProp(qel_CGuiInterfEnv* env, qel_CGuiInterfIlk* ilk)
      : qel_CEditorProp(env, ilk, "text") {}

 protected:
  void CollectRows(Rows& rows) override {
    qel_CEditorProp::CollectRows(rows);
    const unsigned char* data = m_Chunk != nullptr ? m_Chunk->GetData() : nullptr;
    const size_t size = data != nullptr ? static_cast<size_t>(m_Chunk->GetSize()) : 0;
    const auto breaks = std::count(data, data + size, '\n');
    const bool open = size > 0 && data[size - 1] != '\n';
    rows.emplace_back("Lines", std::to_string(breaks + (open ? 1 : 0)));
  }
};

}  // namespace

void qel_CEditorIlkText::IlkInit(qel_CGuiInterfEnv* env, qel_CUtilSnkChunk*) {
  m_Env = env;
  // Reserves four ids: offsets 0 and 1 serve the shared node's commands, 2 and 3 the view's. With
  // a first id of 100, "Count lines" is 103.
  m_FirstCmd = env != nullptr ? env->EnvAllocCmdIds(kCmdTotal) : -1;
  // One object that all nodes from CreateNode share.
  m_NodeKind = qel_EditorNodeKind(env, this, "text", m_FirstCmd);
}

qel_CUtilPtr<qel_CGuiInterfIlk> qel_CEditorIlkText::DetectByPath(
    const qel_CUtilStr& path) {
  const std::string name = path.GetChars();
  // Folders are ruled out first, so a folder named "notes.txt" is not taken for a document.
  if (m_Env == nullptr || m_Env->EnvIsFolder(path)) return nullptr;
  for (const char* ext : kExtensions) {
    const std::string suffix = ext;
    if (name.size() > suffix.size() &&
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
      return this;
  }
  return nullptr;
}

qel_CUtilPtr<qel_CGuiInterfIlk> qel_CEditorIlkText::DetectByChunk(qel_CUtilSnkChunk* chunk) {
  if (chunk == nullptr) return nullptr;
  const size_t size = static_cast<size_t>(chunk->GetSize());
  const bool cut = size >= 8192;  // a file's head may end inside a sequence
  return qel_EditorIsText(chunk->GetData(), size, cut) ? this : nullptr;
}

void qel_CEditorIlkText::GetIcon(qel_CUtilStr& icon, qel_CUtilStr& selectedIcon) {
  icon = "text";
  selectedIcon = "text";
}

qel_CUtilPtr<qel_CGuiInterfNode> qel_CEditorIlkText::CreateNode() {
  return new qel_CEditorNode(m_NodeKind);
}

qel_CGuiInterfDep* qel_CEditorIlkText::CreateEdit() {
  wxWindow* parent = m_Env != nullptr ? m_Env->EnvGetEditParentWnd() : nullptr;
  if (parent == nullptr) return nullptr;
  // The view is a wx child of the parent window, which deletes it unless DepDestroy has done so
  // before.
  return new TextEdit(parent, m_Env, this, m_FirstCmd);
}

qel_CUtilPtr<qel_CGuiInterfProp> qel_CEditorIlkText::CreateProp() {
  return new TextProp(m_Env, this);
}

void qel_CEditorIlkText::CreateNewFile(const qel_CUtilStr& path) {
  // An existing path is left alone, so creating a file cannot overwrite one.
  if (m_Env == nullptr || m_Env->EnvPathExists(path)) return;
  qel_CUtilPtr<qel_CUtilSnkChunk> empty = new qel_CUtilSnkChunk;
  m_Env->EnvWriteFile(path, empty);
}

// The module's entry point: its one kind.
namespace {
void AddIlks(qel_CUtilPtrArray<qel_CGuiInterfIlk>& ilks) {
  ilks.InsertBack(new qel_CEditorIlkText);
}
}  // namespace
QEL_GUI_INTERF_MODULE_PRECEDENCE("text", AddIlks, qel_kGuiInterfPrecedenceGeneral)
