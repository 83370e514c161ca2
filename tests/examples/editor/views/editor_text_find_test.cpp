// The text view's find engine on a real styled text control and a real
// rows view: which match each search selects (case folding beyond ASCII,
// whole words next to "_" and punctuation, upwards, wrapping), replace all
// as one change that ends (a replacement holding the text it replaces), a
// read-only text left as it is, and go to line within the document only.
#include <gtest/gtest.h>
#include <wx/fdrepdlg.h>
#include <wx/frame.h>
#include <wx/stc/stc.h>

#include <cstring>
#include <memory>
#include <string>

#include "editor_text_find.h"
#include "editor_text_rows.h"
#include "examples/editor_test_files.h"

namespace {

using Outcome = qel_SEditorFindReply::Outcome;
const Outcome kFound = qel_SEditorFindReply::kFound;
const Outcome kWrapped = qel_SEditorFindReply::kWrapped;
const Outcome kNotFound = qel_SEditorFindReply::kNotFound;
const Outcome kNone = qel_SEditorFindReply::kNone;

// "é" and "É" are two bytes each.
const std::string kText = "Caf\xC3\xA9 caf\xC3\xA9 CAF\xC3\x89 caf\xC3\xA9s\nx_caf\xC3\xA9 (caf\xC3\xA9)\n";

// The byte offset of the `nth` (from 0) occurrence of `what` in kText.
int At(const std::string& what, int nth) {
  size_t at = kText.find(what);
  while (nth-- > 0) at = kText.find(what, at + 1);
  return static_cast<int>(at);
}

class EditorTextFind : public testing::Test {
 protected:
  void SetUp() override {
    m_Frame = new wxFrame(nullptr, wxID_ANY, "find");
    m_Text = new wxStyledTextCtrl(m_Frame, wxID_ANY);
    m_Text->SetCodePage(wxSTC_CP_UTF8);
    m_Text->SetUndoCollection(false);
    m_Rows = new qel_CEditorTextRows(m_Frame);
    m_Rows->Hide();
    qel_CEditorTextFind::Hooks hooks;
    hooks.readOnly = [this] { return m_ReadOnly; };
    hooks.asOneChange = [this](const std::function<void()>& change) {
      ++m_Changes;
      change();
    };
    m_Find.reset(new qel_CEditorTextFind(m_Frame, m_Text, m_Rows, nullptr, hooks));
    m_Text->AppendTextRaw(kText.data(), static_cast<int>(kText.size()));
  }
  void TearDown() override {
    m_Find.reset();
    m_Frame->Destroy();
  }

  std::string Text() const {
    const wxCharBuffer bytes = m_Text->GetTextRaw();
    return std::string(bytes.data(), static_cast<size_t>(m_Text->GetLength()));
  }
  // Shows the text in rows, as a document with a very long line is.
  void ShowRows() {
    m_Chunk = qel_test::ChunkOf(kText);
    m_Rows->ShowText(m_Chunk);
    m_Rows->Show();
    m_Text->Hide();
  }

  wxFrame* m_Frame = nullptr;
  wxStyledTextCtrl* m_Text = nullptr;
  qel_CEditorTextRows* m_Rows = nullptr;
  std::unique_ptr<qel_CEditorTextFind> m_Find;
  qel_CUtilPtr<qel_CUtilSnkChunk> m_Chunk;
  wxString m_ReadOnly;
  int m_Changes = 0;
};

struct FindCase {
  const char* name;
  const char* what;
  int flags;
  bool down;
  bool fromStart;
  int selFrom, selTo;  // the selection before
  Outcome outcome;
  int at;  // the match selected (-1: the selection stays)
};

const int kCase = wxFR_MATCHCASE;
const int kWord = wxFR_WHOLEWORD;

TEST_F(EditorTextFind, EachSearchSelectsItsMatch) {
  const int len = static_cast<int>(kText.size());
  const std::string cafe = "caf\xC3\xA9";
  const FindCase cases[] = {
      {"any case, beyond ASCII too", "CAF\xC3\x89", 0, true, false, 0, 0, kFound, 0},
      {"next after the selection", "caf\xC3\xA9", 0, true, false, 0, 5, kFound, At(cafe, 0)},
      {"as typed: from the selection's start", "caf\xC3\xA9", 0, true, true, 0, 5, kFound, 0},
      {"match case", "caf\xC3\xA9", kCase, true, false, 0, 0, kFound, At(cafe, 0)},
      {"match case, capitals", "CAF\xC3\x89", kCase, true, false, 0, 0, kFound,
       At("CAF\xC3\x89", 0)},
      {"whole word skips cafés and x_café", "caf\xC3\xA9", kCase | kWord, true, false,
       At(cafe, 0), At(cafe, 0) + 5, kFound, At("(caf", 0) + 1},
      {"whole word wraps", "caf\xC3\xA9", kCase | kWord, true, false, At("(caf", 0) + 1,
       At("(caf", 0) + 6, kWrapped, At(cafe, 0)},
      {"upwards", "caf\xC3\xA9", kCase, false, false, At(cafe, 2), At(cafe, 2), kFound,
       At(cafe, 1)},
      {"upwards wraps from the start", "caf\xC3\xA9", kCase, false, false, 0, 0, kWrapped,
       At("(caf", 0) + 1},
      {"the last byte", ")", 0, true, false, 0, 0, kFound, len - 2},
      {"nowhere", "tea", 0, true, false, 3, 4, kNotFound, -1},
      {"nothing to find", "", 0, true, false, 3, 4, kNone, -1},
  };
  for (const FindCase& c : cases) {
    SCOPED_TRACE(c.name);
    m_Text->SetSelection(c.selFrom, c.selTo);
    EXPECT_EQ(m_Find->Find(wxString::FromUTF8(c.what), c.flags, c.down, c.fromStart),
              c.outcome);
    const int from = c.at < 0 ? c.selFrom : c.at;
    const int to = c.at < 0 ? c.selTo : c.at + static_cast<int>(std::strlen(c.what));
    EXPECT_EQ(m_Text->GetSelectionStart(), from);
    EXPECT_EQ(m_Text->GetSelectionEnd(), to);
  }
  EXPECT_EQ(Text(), kText);
  EXPECT_EQ(m_Changes, 0);
}

TEST_F(EditorTextFind, RowsMatchBytesAndSelectTheRow) {
  ShowRows();
  // The same matches as in the text, from the selected row or the last
  // match.
  const struct {
    const char* name;
    const char* what;
    int flags;
    bool down;
    Outcome outcome;
    int at;
  } cases[] = {
      {"any case", "CAF", 0, true, kFound, 0},
      {"next", "CAF", 0, true, kFound, At("caf", 0)},
      {"beyond ASCII too, upwards", "CAF\xC3\x89", 0, false, kFound, 0},
      {"whole word", "caf\xC3\xA9", kCase | kWord, true, kFound, At("caf\xC3\xA9", 0)},
      {"whole word skips cafés and x_café", "caf\xC3\xA9", kCase | kWord, true, kFound,
       At("(caf", 0) + 1},
      {"wraps", "caf\xC3\xA9", kCase | kWord, true, kWrapped, At("caf\xC3\xA9", 0)},
      {"upwards", "Caf", kCase, false, kFound, 0},
      {"upwards wraps", "Caf", kCase, false, kWrapped, 0},
      {"nowhere", "tea", 0, true, kNotFound, 0},
  };
  m_Rows->SetSelection(0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(m_Find->Find(wxString::FromUTF8(c.what), c.flags, c.down, false), c.outcome);
    EXPECT_EQ(m_Rows->GetSelection(), m_Rows->RowOfOffset(static_cast<size_t>(c.at)));
  }
  wxString reason;
  m_ReadOnly = "read-only";
  EXPECT_EQ(m_Find->ReplaceAll("caf", "tea", 0, reason), -1);
  EXPECT_EQ(reason, "read-only");
  // Lines count in rows as in the text.
  EXPECT_EQ(m_Find->LineCount(), 3);
  EXPECT_TRUE(m_Find->GoTo(2, 0));
  EXPECT_EQ(m_Rows->GetSelection(), m_Rows->RowOfOffset(kText.find('\n') + 1));
  EXPECT_FALSE(m_Find->GoTo(4, 0));
}

TEST_F(EditorTextFind, ReplaceAllIsOneChange) {
  wxString reason;
  EXPECT_EQ(m_Find->ReplaceAll(wxString::FromUTF8("caf\xC3\xA9"), "t", 0, reason), 6);
  EXPECT_EQ(Text(), "t t t ts\nx_t (t)\n");
  EXPECT_EQ(m_Changes, 1);
  EXPECT_EQ(m_Find->ReplaceAll("t", "", kWord, reason), 4);
  EXPECT_EQ(Text(), "   ts\nx_t ()\n");
  EXPECT_EQ(m_Changes, 2);
  // A replacement holding what it replaces ends.
  EXPECT_EQ(m_Find->ReplaceAll("ts", "ts ts", 0, reason), 1);
  EXPECT_EQ(Text(), "   ts ts\nx_t ()\n");
  EXPECT_EQ(m_Changes, 3);
  EXPECT_EQ(m_Find->ReplaceAll("nowhere", "x", 0, reason), 0);
  EXPECT_EQ(m_Find->ReplaceAll("", "x", 0, reason), 0);
  m_ReadOnly = "This document is read-only: it is not UTF-8 text";
  EXPECT_EQ(m_Find->ReplaceAll("ts", "x", 0, reason), -1);
  EXPECT_EQ(reason, m_ReadOnly);
  int replaced = 7;
  m_Text->SetSelection(3, 5);
  EXPECT_EQ(m_Find->Replace("ts", "x", 0, true, replaced, reason), qel_SEditorFindReply::kRefused);
  EXPECT_EQ(replaced, 0);
  EXPECT_EQ(Text(), "   ts ts\nx_t ()\n");
}

TEST_F(EditorTextFind, GoToStaysWithinTheDocument) {
  const struct {
    long line, column;
    bool moved;
    int pos;
  } cases[] = {
      {1, 0, true, 0},  {2, 0, true, static_cast<int>(kText.find('\n')) + 1},
      {2, 3, true, static_cast<int>(kText.find('\n')) + 3},
      {3, 0, true, static_cast<int>(kText.size())},  // the empty last line
      {0, 0, false, 0}, {4, 0, false, 0}, {-1, 0, false, 0}, {1, -2, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.line) + ":" + std::to_string(c.column));
    m_Text->GotoPos(1);
    EXPECT_EQ(m_Find->GoTo(c.line, c.column), c.moved);
    EXPECT_EQ(m_Text->GetCurrentPos(), c.moved ? c.pos : 1);
  }
}

}  // namespace
