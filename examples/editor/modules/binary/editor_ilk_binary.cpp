#include "editor_ilk_binary.h"

#include <wx/dc.h>
#include <wx/font.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/vlbox.h>

#include <algorithm>
#include <cstdio>

#include "editor_text.h"
#include "editor_view.h"
#include "gui/interf/gui_interf_module.h"
#include "gui/interf/gui_interf_str.h"

namespace {

// Offsets from the kind's first command id. IlkInit reserves kCmdTotal ids, so a new command
// belongs before it.
enum { kCmdCopy = 2, kCmdTotal };
const int kSniffBytes = 8192;

// Copying the dump stops after this many bytes of the chunk.
const int kCopyBytes = 1 << 20;

// The dump: one row per 16 bytes, each drawn when it comes on screen.
class DumpRows : public wxVListBox {
 public:
  explicit DumpRows(wxWindow* parent) : wxVListBox(parent) {
    SetFont(wxFont(wxFontInfo().Family(wxFONTFAMILY_TELETYPE)));
    // Measured after SetFont, as the height depends on the font. The 2 extra pixels leave one
    // above and one below the text, which is drawn at y + 1.
    m_RowHeight = GetCharHeight() + 2;
  }
  void Show(qel_CUtilSnkChunk* chunk) {
    m_Chunk = chunk;
    const int size = chunk != nullptr ? chunk->GetSize() : 0;
    // Rounds up so that a partial last row counts: 16 bytes give 1 row, 17 give 2, none give 0.
    SetItemCount(static_cast<size_t>((size + 15) / 16));
    Refresh();
  }
  // The dump line of row `row`, without its line end.
  std::string Row(size_t row) const {
    if (m_Chunk == nullptr) return std::string();
    const size_t at = row * 16;
    const size_t size = static_cast<size_t>(m_Chunk->GetSize());
    // The size is read afresh on each call, so a row past the chunk's present end gives an empty
    // line instead of reading beyond the data.
    if (at >= size) return std::string();
    const int len = static_cast<int>(std::min<size_t>(16, size - at));
    std::string line = qel_CEditorIlkBinary::HexDump(m_Chunk->GetData() + at, len);
    // HexDump numbers from 0: put the real offset in front.
    char offset[24];
    std::snprintf(offset, sizeof offset, "%08zx", at);
    // Row 2 starts at byte 32, so "00000020" takes the place of HexDump's "00000000". This relies
    // on the offset filling the first 8 characters.
    line.replace(0, 8, offset);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    return line;
  }

 protected:
  void OnDrawItem(wxDC& dc, const wxRect& rect, size_t row) const override {
    dc.SetFont(GetFont());
    dc.SetTextForeground(IsSelected(row) ? wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT)
                                         : GetForegroundColour());
    dc.DrawText(wxString::FromUTF8(Row(row).c_str()), rect.x + 4, rect.y + 1);
  }
  wxCoord OnMeasureItem(size_t) const override { return m_RowHeight; }

 private:
  qel_CUtilPtr<qel_CUtilSnkChunk> m_Chunk;
  wxCoord m_RowHeight;
};

class BinaryEdit : public qel_CEditorEdit {
 public:
  BinaryEdit(wxWindow* parent, qel_CGuiInterfEnv* env, qel_CGuiInterfIlk* ilk,
             int firstCmd)
      : qel_CEditorEdit(parent, env, ilk, "binary", firstCmd) {
    // The window passed as parent owns the list and destroys it, so m_Dump is a plain pointer that
    // is never deleted here.
    m_Dump = new DumpRows(this);
    AddBody(m_Dump);
  }

  bool DepPreventModify() override { return true; }
  // Only the exact path counts; a change to a folder above it does not match.
  bool DepExtChanged(const qel_CUtilStr& path) override {
    return m_Path == path.GetChars();
  }
  void DepOwnMenuItems(wxMenu* menu) override {
    if (menu != nullptr && m_FirstCmd >= 0)
      menu->Append(m_FirstCmd + kCmdCopy, "Copy hex dump");
  }
  void DepCmd(int cmd) override {
    if (m_Env == nullptr || m_FirstCmd < 0 || cmd != m_FirstCmd + kCmdCopy ||
        m_Chunk == nullptr)
      return;
    // A full line takes 78 characters for 16 bytes, so the 1 MiB limit already puts about 5 MB of
    // text on the clipboard.
    const int size = std::min(m_Chunk->GetSize(), kCopyBytes);
    m_Env->EnvClipboardSetText(qel_CEditorIlkBinary::HexDump(m_Chunk->GetData(), size).c_str());
    if (size < m_Chunk->GetSize())
      m_Env->EnvSetStatusText(("copied the dump of the first " + std::to_string(size) +
                               " bytes").c_str());
  }

  // The dump format on known bytes, then the dump of a sample chunk of the
  // project as the view shows it.
  void DepSelfTest(qel_CUtilSet<qel_CUtilStr>& results) override {
    qel_CEditorCheck check("binary.edit");
    const unsigned char bytes[17] = {0x00, 0x41, 0xFF, 0x7E, 0x20, 0x0A, 1, 2,
                                     3,    4,    5,    6,    7,    8,    9, 10,
                                     0x42};
    check.Expect(qel_CEditorIlkBinary::HexDump(bytes, 17) ==
                     "00000000  00 41 ff 7e 20 0a 01 02 03 04 05 06 07 08 09 0a"
                     "  |.A.~ ...........|\n"
                     "00000010  42                                             "
                     "  |B|\n",
                 "the dump format");
    check.Expect(qel_CEditorIlkBinary::HexDump(nullptr, 5).empty() &&
                     qel_CEditorIlkBinary::HexDump(bytes, -1).empty(),
                 "no bytes, no dump");
    const std::string path = SamplePath();
    qel_CUtilPtr<qel_CUtilSnkChunk> chunk =
        !path.empty() ? m_Env->EnvFindChunk(path.c_str()) : nullptr;
    if (path.empty()) check.Skip();
    if (!path.empty() && check.Expect(chunk != nullptr, "its chunk")) {
      DepSetPath(path.c_str());
      DepSetChunk(chunk);
      const size_t lines = static_cast<size_t>((chunk->GetSize() + 15) / 16);
      check.Expect(m_Dump->GetItemCount() == lines, "one row per 16 bytes");
      const std::string whole =
          qel_CEditorIlkBinary::HexDump(chunk->GetData(), chunk->GetSize());
      // The whole dump must end with the last row; the extra 1 is the line break that Row strips.
      // An empty chunk is let through first, since lines - 1 and the size subtraction would wrap
      // around.
      check.Expect(lines == 0 || whole.compare(whole.size() - m_Dump->Row(lines - 1).size() - 1,
                                               std::string::npos,
                                               m_Dump->Row(lines - 1) + "\n") == 0,
                   "rows are the dump's lines");
      check.Expect(DepPreventModify(), "read-only");
    }
    check.Report(results);
  }

 protected:
  void ShowChunk() override { m_Dump->Show(m_Chunk); }

 private:
  DumpRows* m_Dump;
};

class BinaryProp : public qel_CEditorProp {
 public:
  BinaryProp(qel_CGuiInterfEnv* env, qel_CGuiInterfIlk* ilk)
      : qel_CEditorProp(env, ilk, "binary") {}

 protected:
  void CollectRows(Rows& rows) override {
    qel_CEditorProp::CollectRows(rows);
    const unsigned char* data = m_Chunk != nullptr ? m_Chunk->GetData() : nullptr;
    const int size = m_Chunk != nullptr ? m_Chunk->GetSize() : 0;
    const std::string head =
        qel_CEditorIlkBinary::HexDump(data, std::min(size, 4));
    // Column 10 follows the 8 offset digits and two spaces, and four cells "hh hh hh hh" take 11
    // characters: 00 41 ff 7e is shown as "00 41 ff 7e". An empty dump gives an empty value.
    rows.emplace_back("First bytes", head.size() > 10 ? head.substr(10, 11) : "");
    rows.emplace_back("Zero bytes",
                      std::to_string(data != nullptr ? std::count(data, data + size, 0) : 0));
  }
};

}  // namespace

// Builds each line in two parts: the hex cells go straight to the output while the printable
// characters gather aside and are appended after them. Null data or a size of zero or less gives
// an empty string.
std::string qel_CEditorIlkBinary::HexDump(const unsigned char* data, int size) {
  std::string out;
  if (data == nullptr || size <= 0) return out;
  char cell[16];
  for (int line = 0; line < size; line += 16) {
    std::snprintf(cell, sizeof cell, "%08x ", static_cast<unsigned>(line));
    out += cell;
    std::string chars;
    for (int i = line; i < line + 16; ++i) {
      if (i < size) {
        std::snprintf(cell, sizeof cell, " %02x", data[i]);
        out += cell;
        // Only 0x20 to 0x7E pass through. Line breaks and tabs would upset the layout, and bytes
        // from 0x80 up would not be valid UTF-8 when the row is drawn.
        chars += data[i] >= 0x20 && data[i] < 0x7F ? static_cast<char>(data[i]) : '.';
      } else {
        // Three blanks per absent byte keep the character column in place: with 17 bytes, the
        // second line has one cell and 45 blanks before its bar.
        out += "   ";
      }
    }
    out += "  |" + chars + "|\n";
  }
  return out;
}

void qel_CEditorIlkBinary::IlkInit(qel_CGuiInterfEnv* env, qel_CUtilSnkChunk*) {
  m_Env = env;
  // Without an environment the base stays -1, which the view's menu and command handlers take as
  // having no commands. It must be set before the node kind below receives it.
  m_FirstCmd = env != nullptr ? env->EnvAllocCmdIds(kCmdTotal) : -1;
  m_NodeKind = qel_EditorNodeKind(env, this, "binary", m_FirstCmd);
}

qel_CUtilPtr<qel_CGuiInterfIlk> qel_CEditorIlkBinary::DetectByChunk(
    qel_CUtilSnkChunk* chunk) {
  if (chunk == nullptr || chunk->GetSize() == 0) return nullptr;
  // A zero byte or bytes that are not UTF-8 text: no text view would hold
  // them as they are. The sniffed part may end inside a sequence, and so
  // may a chunk of exactly that size (the head the editor detects on).
  const int sniff = std::min(chunk->GetSize(), kSniffBytes);
  // The last argument says that the bytes may stop in mid-sequence. A 100-byte chunk passes false,
  // as its end is the real one; chunks of 8192 bytes or more pass true.
  if (qel_EditorIsText(chunk->GetData(), static_cast<size_t>(sniff),
                       sniff < chunk->GetSize() || sniff == kSniffBytes))
    return nullptr;
  return this;
}

void qel_CEditorIlkBinary::GetIcon(qel_CUtilStr& icon, qel_CUtilStr& selectedIcon) {
  icon = "binary";
  selectedIcon = "binary";
}

qel_CUtilPtr<qel_CGuiInterfNode> qel_CEditorIlkBinary::CreateNode() {
  return new qel_CEditorNode(m_NodeKind);
}

qel_CGuiInterfDep* qel_CEditorIlkBinary::CreateEdit() {
  // m_Env is an eye, not a holder, so it may read null by now; without a parent window no view is
  // made.
  wxWindow* parent = m_Env != nullptr ? m_Env->EnvGetEditParentWnd() : nullptr;
  if (parent == nullptr) return nullptr;
  return new BinaryEdit(parent, m_Env, this, m_FirstCmd);
}

qel_CUtilPtr<qel_CGuiInterfProp> qel_CEditorIlkBinary::CreateProp() {
  return new BinaryProp(m_Env, this);
}

// The module's entry point: its one kind.
namespace {
void AddIlks(qel_CUtilPtrArray<qel_CGuiInterfIlk>& ilks) {
  ilks.InsertBack(new qel_CEditorIlkBinary);
}
}  // namespace
QEL_GUI_INTERF_MODULE_PRECEDENCE("binary", AddIlks, qel_kGuiInterfPrecedenceFallback)
