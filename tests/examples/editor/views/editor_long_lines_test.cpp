// Documents with a line longer than the text view's limit (1 MiB) open at
// once in rows, read-only, and say so; every byte is in some row, rows cut
// only between characters, and the file is kept as it is. A line at the
// limit still opens in the editable text view.
#include <gtest/gtest.h>

#include <wx/stattext.h>
#include <wx/stc/stc.h>
#include <wx/vlbox.h>

#include <string>

#include "frame/editor_frame.h"
#include "examples/editor_test_files.h"
#include "examples/editor_test_frame.h"
#include "editor_text_rows.h"

using namespace qel_test;

namespace {

const size_t kLimit = size_t(1) << 20;

class EditorLongLines : public testing::Test {
 protected:
  void SetUp() override {
    m_Dir = qel_TestMakeScratch("qel_editor_long_");
    ASSERT_FALSE(m_Dir.empty());
    m_Frame = new qel_CEditorFrame(true);
    m_Frame->LoadModules({}, QEL_EDITOR_MODULES_DIR);
  }
  void TearDown() override { qel_TestEndEditor(m_Frame, m_Dir); }

  template <class T>
  static T* Find(wxWindow* wnd) {
    return qel_TestFindWindow<T>(wnd);
  }
  // The note shown above the view; empty when none is shown.
  std::string Note() {
    for (wxWindow* child : m_Frame->GetEditArea()->GetChildren())
      for (wxWindow* inner : child->GetChildren())
        if (auto* text = dynamic_cast<wxStaticText*>(inner))
          if (text->IsShown() && text->GetLabel().Find("read-only") != wxNOT_FOUND)
            return text->GetLabel().utf8_string();
    return std::string();
  }

  fs::path m_Dir;
  qel_CEditorFrame* m_Frame = nullptr;
};

TEST_F(EditorLongLines, ALongLineOpensInRowsReadOnly) {
  // "é" is two bytes: a row may not cut it.
  std::string line;
  while (line.size() <= kLimit) line += "abc\xC3\xA9" "def, ";
  const std::string text = "first\n" + line + "\n\tlast\r\n";
  qel_TestWriteAll(m_Dir / "long.json", text);
  ASSERT_TRUE(m_Frame->LoadProject(m_Dir.string()));
  qel_CGuiInterfDep* edit = m_Frame->Env().EnvOpenEdit("long.json");
  ASSERT_NE(edit, nullptr);
  auto* rows = Find<qel_CEditorTextRows>(m_Frame->GetEditArea());
  ASSERT_NE(rows, nullptr);
  EXPECT_TRUE(rows->IsShown());
  EXPECT_FALSE(Find<wxStyledTextCtrl>(m_Frame->GetEditArea())->IsShown());
  EXPECT_TRUE(edit->DepPreventModify());
  EXPECT_NE(Note().find("over 1 MiB"), std::string::npos) << Note();
  // No copy of the text is kept for undo: it cannot be changed here.
  EXPECT_FALSE(m_Frame->Env().History().HasBase("long.json"));
  // Nothing typed reaches it (the text view is hidden and read-only).
  Find<wxStyledTextCtrl>(m_Frame->GetEditArea())->AppendText("typed");
  EXPECT_TRUE(edit->DepFlush());
  EXPECT_FALSE(m_Frame->Env().IsDirtyPath("long.json"));
  EXPECT_EQ(BytesOf(m_Frame->Env().EnvFindChunk("long.json")), text);

  // The rows hold every byte, in order, each within the row width and
  // whole characters; line ends are not shown.
  ASSERT_GT(rows->GetItemCount(), 3u);
  std::string joined;
  for (size_t row = 0; row < rows->GetItemCount(); ++row) {
    const std::string shown = rows->RowText(row);
    ASSERT_LE(shown.size(), rows->RowBytes()) << row;
    ASSERT_FALSE(!shown.empty() && (static_cast<unsigned char>(shown[0]) & 0xC0) == 0x80)
        << "row " << row << " starts inside a character";
    joined += shown;
  }
  EXPECT_EQ(joined, "first" + line + "\tlast");
  EXPECT_EQ(rows->RowText(0), "first");
  EXPECT_EQ(rows->RowText(static_cast<size_t>(rows->RowOfLine(2))), "\tlast");
  EXPECT_EQ(rows->RowOfLine(4), -1);  // after the empty last line
  EXPECT_TRUE(edit->DepJumpToInfo("3"));
  EXPECT_FALSE(edit->DepJumpToInfo("9"));

  // Saving writes the bytes as they are.
  ASSERT_TRUE(m_Frame->Env().EnvSaveChunk(m_Frame->Env().EnvFindChunk("long.json")));
  EXPECT_EQ(qel_TestReadAll(m_Dir / "long.json"), text);
}

TEST_F(EditorLongLines, TheLimitDecidesTheView) {
  const struct {
    const char* name;
    size_t longest;
    bool rows;
  } cases[] = {
      {"at_limit.txt", kLimit, false},
      {"over_limit.txt", kLimit + 1, true},
  };
  for (const auto& c : cases)
    qel_TestWriteAll(m_Dir / c.name, "a\n" + std::string(c.longest, 'x') + "\nb\n");
  qel_TestWriteAll(m_Dir / "short.txt", "short\n");
  ASSERT_TRUE(m_Frame->LoadProject(m_Dir.string()));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    qel_CGuiInterfDep* edit = m_Frame->Env().EnvOpenEdit(c.name);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(Find<qel_CEditorTextRows>(m_Frame->GetEditArea())->IsShown(), c.rows);
    EXPECT_EQ(edit->DepPreventModify(), c.rows);
    EXPECT_EQ(Note().empty(), !c.rows);
  }
  // An ordinary document after a long one: the text view again, editable.
  qel_CGuiInterfDep* edit = m_Frame->Env().EnvOpenEdit("short.txt");
  ASSERT_NE(edit, nullptr);
  auto* text = Find<wxStyledTextCtrl>(m_Frame->GetEditArea());
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->IsShown());
  EXPECT_FALSE(edit->DepPreventModify());
  EXPECT_EQ(text->GetText().utf8_string(), "short\n");
}

TEST(EditorLongestLine, CountsBytesBetweenLineEnds) {
  const struct {
    std::string text;
    size_t longest;
  } cases[] = {{"", 0}, {"\n", 0}, {"abc", 3}, {"a\nbcd\n", 3}, {"ab\r\nc", 3},
               {"\n\n\nxy", 2}};
  for (const auto& c : cases)
    EXPECT_EQ(qel_EditorLongestLine(reinterpret_cast<const unsigned char*>(c.text.data()),
                                    c.text.size()),
              c.longest)
        << c.text;
}

}  // namespace
