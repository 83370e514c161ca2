// The tree's file operations as a user does them, by keys and the mouse
// through the display server on the editor's own window, each checked on
// disk: F2 renames in place, Ctrl+N and Ctrl+Shift+N make entries named in
// place (Esc makes none), Ctrl+D duplicates, Delete moves to the trash
// after asking, dragging moves, Ctrl+Z and Ctrl+Y in the tree undo and redo
// them. An open document follows its file with its unsaved text. Refused
// names say why and change nothing; the tree keys never reach a text view;
// the folder watch never shows an entry twice.
#include <gtest/gtest.h>
#include <wx/stc/stc.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/evtloop.h>
#include <wx/uiaction.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "examples/editor_test_dialogs.h"
#include "examples/editor_test_files.h"
#include "examples/editor_test_frame.h"
#include "frame/editor_frame.h"
#include "gui/interf/gui_interf_tree.h"
#include "support/test_files.h"

namespace fs = std::filesystem;

namespace {

// A shown editor on a scratch project, with a home and trash of its own:
//   a.txt b.txt c.txt d.txt doc.txt sub/e.txt sub/inner/x.txt
class EditorFileOpsUi : public testing::Test {
 protected:
  void SetUp() override {
    // An active loop, so that the folder watch runs as in the editor and
    // reports each change the operations make.
    m_Loop.reset(new wxGUIEventLoop);
    m_Active.reset(new wxEventLoopActivator(m_Loop.get()));
    m_Base = qel_TestMakeScratch("qel_editor_fileops_ui_");
    ASSERT_FALSE(m_Base.empty());
    m_Dir = m_Base / "project";
    fs::create_directories(m_Dir / "sub" / "inner");
    fs::create_directories(m_Base / "home");
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"})
      qel_TestWriteAll(m_Dir / name, std::string(name) + "\n");
    qel_TestWriteAll(m_Dir / "doc.txt", "hello\n");
    qel_TestWriteAll(m_Dir / "sub" / "e.txt", "e\n");
    qel_TestWriteAll(m_Dir / "sub" / "inner" / "x.txt", "x\n");
    ::setenv("HOME", (m_Base / "home").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (m_Base / "data").c_str(), 1);
    m_Frame = new qel_CEditorFrame(false);
    m_Frame->LoadModules({}, QEL_EDITOR_MODULES_DIR);
    ASSERT_TRUE(m_Frame->LoadProject(m_Dir.string()));
    m_Frame->Show();
    m_Tree = m_Frame->Env().EnvGetTree()->TreeGetTreeCtrl();
    ASSERT_NE(m_Tree, nullptr);
    ASSERT_TRUE(qel_TestWaitUntil([this] { return m_Tree->IsShownOnScreen(); }));
    qel_TestSettle(200);
  }

  void TearDown() override {
    qel_TestEndEditor(m_Frame, m_Base);
    m_Active.reset();
    m_Loop.reset();
  }

  std::string Selected() { return qel_TestSelectedPath(m_Frame); }
  fs::path Trash() const { return m_Base / "data" / "Trash"; }

  wxTreeItemId Item(const std::string& path) {
    wxTreeItemId item;
    m_Frame->Env().EnvFindItemOfPath(item, path.c_str());
    return item;
  }

  // The middle of the text of the item of `path`, on screen.
  wxPoint Spot(const std::string& path) {
    const wxTreeItemId item = Item(path);
    EXPECT_TRUE(item.IsOk()) << path;
    if (!item.IsOk()) return wxPoint();
    m_Tree->EnsureVisible(item);
    qel_TestSettle(50);
    wxRect rect;
    EXPECT_TRUE(m_Tree->GetBoundingRect(item, rect, true));
    return m_Tree->ClientToScreen(rect.GetPosition() + wxPoint(4, rect.height / 2));
  }

  void ClickItem(const std::string& path) {
    wxUIActionSimulator sim;
    sim.MouseMove(Spot(path));
    qel_TestSettle(50);
    sim.MouseClick();
    ASSERT_TRUE(qel_TestWaitUntil([&] { return Selected() == path; })) << Selected();
    ASSERT_TRUE(qel_TestWaitUntil([&] { return wxWindow::FindFocus() == m_Tree; }));
  }

  // Drags the item of `from` onto the item of `onto` with the left button.
  void Drag(const std::string& from, const std::string& onto) {
    const wxPoint start = Spot(from);
    const wxPoint end = Spot(onto);
    wxUIActionSimulator sim;
    sim.MouseMove(start);
    qel_TestSettle(50);
    sim.MouseDown();
    qel_TestSettle(50);
    for (int step = 1; step <= 8; ++step) {
      sim.MouseMove(start + (end - start) * step / 8);
      qel_TestSettle(30);
    }
    sim.MouseUp();
  }

  // Waits for the name editor, then makes its text `name` (empty: erased).
  void TypeName(const std::string& name) {
    ASSERT_TRUE(qel_TestWaitUntil([this] { return m_Tree->GetEditControl() != nullptr; }));
    wxTextCtrl* edit = m_Tree->GetEditControl();
    edit->SelectAll();
    wxUIActionSimulator sim;
    if (name.empty())
      sim.Char(WXK_BACK);
    else
      sim.Text(name.c_str());
    ASSERT_TRUE(qel_TestWaitUntil([&] {
      return m_Tree->GetEditControl() != nullptr &&
             m_Tree->GetEditControl()->GetValue().utf8_string() == name;
    }));
  }

  // The names of the items below the item of `folder`, in tree order.
  std::vector<std::string> Children(const std::string& folder) {
    std::vector<std::string> names;
    const wxTreeItemId item = Item(folder);
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = m_Tree->GetFirstChild(item, cookie); child.IsOk();
         child = m_Tree->GetNextChild(item, cookie))
      names.push_back(m_Frame->Env().NameOfItem(child));
    return names;
  }

  // The entries of `folder` on disk, in name order.
  std::vector<std::string> OnDisk(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_Dir / folder))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::unique_ptr<wxGUIEventLoop> m_Loop;
  std::unique_ptr<wxEventLoopActivator> m_Active;
  fs::path m_Base;
  fs::path m_Dir;
  qel_CEditorFrame* m_Frame = nullptr;
  wxTreeCtrl* m_Tree = nullptr;
};

}  // namespace

TEST_F(EditorFileOpsUi, EveryCommandByItsKeyThenUndoneAndRedone) {
  const qel_test::Snapshot start = qel_test::Take(m_Dir);
  wxUIActionSimulator sim;

  // F2 renames in place.
  ClickItem("a.txt");
  sim.Char(WXK_F2);
  TypeName("renamed.txt");
  sim.Char(WXK_RETURN);
  ASSERT_TRUE(qel_TestWaitUntil([&] { return fs::exists(m_Dir / "renamed.txt"); }));
  EXPECT_FALSE(fs::exists(m_Dir / "a.txt"));
  EXPECT_EQ(qel_TestReadAll(m_Dir / "renamed.txt"), "a.txt\n");
  ASSERT_TRUE(qel_TestWaitUntil([&] { return Selected() == "renamed.txt"; })) << Selected();

  // Ctrl+N in a folder, Ctrl+Shift+N in the selected file's folder.
  ClickItem("sub");
  sim.Char('n', wxMOD_CONTROL);
  TypeName("new.txt");
  sim.Char(WXK_RETURN);
  ASSERT_TRUE(qel_TestWaitUntil([&] { return fs::exists(m_Dir / "sub" / "new.txt"); }));
  EXPECT_EQ(fs::file_size(m_Dir / "sub" / "new.txt"), 0u);
  ASSERT_TRUE(qel_TestWaitUntil([&] { return Selected() == "sub/new.txt"; })) << Selected();
  ClickItem("sub/new.txt");
  sim.Char('n', wxMOD_CONTROL | wxMOD_SHIFT);
  TypeName("made");
  sim.Char(WXK_RETURN);
  ASSERT_TRUE(qel_TestWaitUntil([&] { return fs::is_directory(m_Dir / "sub" / "made"); }));

  // Esc makes nothing, and leaves no item behind.
  ClickItem("sub/e.txt");
  sim.Char('n', wxMOD_CONTROL);
  TypeName("nothing.txt");
  sim.Char(WXK_ESCAPE);
  ASSERT_TRUE(qel_TestWaitUntil([&] { return m_Tree->GetEditControl() == nullptr; }));
  qel_TestSettle(300);
  EXPECT_FALSE(fs::exists(m_Dir / "sub" / "nothing.txt"));
  EXPECT_EQ(Children("sub"), OnDisk("sub"));

  // Ctrl+D duplicates beside it.
  ClickItem("c.txt");
  sim.Char('d', wxMOD_CONTROL);
  ASSERT_TRUE(qel_TestWaitUntil([&] { return fs::exists(m_Dir / "c copy.txt"); }));
  EXPECT_EQ(qel_TestReadAll(m_Dir / "c copy.txt"), "c.txt\n");

  // Delete asks, naming the item, then moves it to the trash.
  ClickItem("b.txt");
  std::string question;
  wxTEST_DIALOG(
      {
        sim.Char(WXK_DELETE);
        EXPECT_TRUE(qel_TestWaitUntil([&] { return !fs::exists(m_Dir / "b.txt"); }));
      },
      wxExpectModal<wxMessageDialog>(wxYES));
  EXPECT_EQ(qel_TestReadAll(Trash() / "files" / "b.txt"), "b.txt\n");
  const std::string info = qel_TestReadAll(Trash() / "info" / "b.txt.trashinfo");
  EXPECT_EQ(info.rfind("[Trash Info]\nPath=" + (m_Dir / "b.txt").string() + "\nDeletionDate=", 0),
            0u)
      << info;

  // Let the folder watch report all of it: every entry shows once.
  qel_TestSettle(2500);
  EXPECT_EQ(Children(""), OnDisk(""));
  EXPECT_EQ(Children("sub"), OnDisk("sub"));

  // Ctrl+Z in the tree takes every step back, the trash's first.
  m_Tree->SetFocus();
  sim.Char('z', wxMOD_CONTROL);
  ASSERT_TRUE(qel_TestWaitUntil([&] { return fs::exists(m_Dir / "b.txt"); }));
  EXPECT_FALSE(fs::exists(Trash() / "info" / "b.txt.trashinfo"));
  EXPECT_FALSE(fs::exists(Trash() / "files" / "b.txt"));
  for (const fs::path& gone : {m_Dir / "c copy.txt", m_Dir / "sub" / "made",
                              m_Dir / "sub" / "new.txt", m_Dir / "renamed.txt"}) {
    ASSERT_TRUE(qel_TestWaitUntil([&] { return wxWindow::FindFocus() == m_Tree; }));
    sim.Char('z', wxMOD_CONTROL);
    ASSERT_TRUE(qel_TestWaitUntil([&] { return !fs::exists(gone); })) << gone;
  }
  EXPECT_EQ(qel_test::Take(m_Dir), start);
  // The copy undone went to the trash, not away.
  EXPECT_EQ(qel_TestReadAll(Trash() / "files" / "c copy.txt"), "c.txt\n");

  // Ctrl+Y does the rename again.
  sim.Char('y', wxMOD_CONTROL);
  ASSERT_TRUE(qel_TestWaitUntil([&] { return fs::exists(m_Dir / "renamed.txt"); }));
  EXPECT_FALSE(fs::exists(m_Dir / "a.txt"));
  qel_TestSettle(2500);
  EXPECT_EQ(Children(""), OnDisk(""));
}

TEST_F(EditorFileOpsUi, AnOpenDocumentFollowsItsFileWithItsUnsavedText) {
  wxUIActionSimulator sim;
  ClickItem("doc.txt");
  sim.Char(WXK_RETURN);  // the view takes the keyboard
  wxStyledTextCtrl* text = nullptr;
  ASSERT_TRUE(qel_TestWaitUntil([&] {
    text = qel_TestFindWindow<wxStyledTextCtrl>(m_Frame->GetEditArea());
    return text != nullptr && wxWindow::FindFocus() == text;
  }));
  sim.Text("typed ");
  ASSERT_TRUE(qel_TestWaitUntil([&] { return m_Frame->Env().IsDirtyPath("doc.txt"); }));

  ClickItem("doc.txt");
  sim.Char(WXK_F2);
  TypeName("moved.txt");
  sim.Char(WXK_RETURN);
  ASSERT_TRUE(qel_TestWaitUntil([&] { return fs::exists(m_Dir / "moved.txt"); }));
  ASSERT_TRUE(qel_TestWaitUntil([&] { return m_Frame->Env().EditPath() == "moved.txt"; }));
  EXPECT_TRUE(m_Frame->Env().IsDirtyPath("moved.txt"));
  EXPECT_FALSE(m_Frame->Env().IsDirtyPath("doc.txt"));
  EXPECT_EQ(qel_TestReadAll(m_Dir / "moved.txt"), "hello\n");  // the disk as it was
  text = qel_TestFindWindow<wxStyledTextCtrl>(m_Frame->GetEditArea());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetText().utf8_string(), "typed hello\n");
  EXPECT_EQ(m_Frame->GetTitle().utf8_string().rfind("*moved.txt", 0), 0u)
      << m_Frame->GetTitle().utf8_string();

  // Dragged into a folder, it follows again; its undo came along.
  Drag("moved.txt", "sub");
  ASSERT_TRUE(qel_TestWaitUntil([&] { return fs::exists(m_Dir / "sub" / "moved.txt"); }));
  ASSERT_TRUE(qel_TestWaitUntil([&] { return m_Frame->Env().EditPath() == "sub/moved.txt"; }));
  EXPECT_TRUE(m_Frame->Env().IsDirtyPath("sub/moved.txt"));
  EXPECT_TRUE(m_Frame->Env().History().CanUndo());
  // Its unsaved text keeps it out of the trash.
  ClickItem("sub/moved.txt");
  std::string message;
  wxTEST_DIALOG(
      {
        sim.Char(WXK_DELETE);
        EXPECT_TRUE(qel_TestWaitUntil([&] { return !message.empty(); }));
      },
      qel_CTestReadMessage(&message));
  EXPECT_NE(message.find("has unsaved changes"), std::string::npos) << message;
  EXPECT_TRUE(fs::exists(m_Dir / "sub" / "moved.txt"));
  EXPECT_FALSE(fs::exists(Trash() / "files"));
}

TEST_F(EditorFileOpsUi, RefusedOperationsSayWhyAndChangeNothing) {
  const struct {
    const char* what;
    std::string name;
    const char* reason;
  } renames[] = {
      {"onto an existing name", "b.txt", "File exists"},
      {"a name with '/'", "sub/a.txt", "a name cannot hold '/'"},
      {"an empty name", "", "the name is empty"},
      {"\".\"", ".", "\".\" is not a name"},
      {"\"..\"", "..", "\"..\" is not a name"},
      {"a name too long", std::string(NAME_MAX + 1, 'n'), "File name too long"},
  };
  wxUIActionSimulator sim;
  for (const auto& c : renames) {
    SCOPED_TRACE(c.what);
    const qel_test::Snapshot before = qel_test::Take(m_Base);
    ClickItem("a.txt");
    sim.Char(WXK_F2);
    TypeName(c.name);
    std::string message;
    wxTEST_DIALOG(
        {
          sim.Char(WXK_RETURN);
          EXPECT_TRUE(qel_TestWaitUntil([&] { return !message.empty(); }));
        },
        qel_CTestReadMessage(&message));
    EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    EXPECT_EQ(qel_test::Take(m_Base), before);
    ASSERT_TRUE(qel_TestWaitUntil([&] { return m_Tree->GetEditControl() == nullptr; }));
    EXPECT_EQ(m_Tree->GetItemText(Item("a.txt")).utf8_string(), "a.txt");
    qel_TestSettle(300);  // the focus is back where the message box found it
  }

  // Dragged into itself or below itself, or onto a name taken there.
  qel_TestWriteAll(m_Dir / "sub" / "a.txt", "taken");
  m_Tree->Expand(Item("sub"));
  const struct {
    const char* from;
    const char* onto;
    const char* reason;
  } drags[] = {
      {"sub", "sub/inner", "a folder cannot be moved into itself"},
      {"a.txt", "sub", "File exists"},
  };
  for (const auto& c : drags) {
    SCOPED_TRACE(c.from);
    qel_TestSettle(2000);  // the watch has seen sub/a.txt
    const qel_test::Snapshot before = qel_test::Take(m_Base);
    std::string message;
    wxTEST_DIALOG(
        {
          Drag(c.from, c.onto);
          EXPECT_TRUE(qel_TestWaitUntil([&] { return !message.empty(); }));
        },
        qel_CTestReadMessage(&message));
    EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    EXPECT_EQ(qel_test::Take(m_Base), before);
  }
  // Dragged onto itself or into its own folder: nothing to do.
  const qel_test::Snapshot before = qel_test::Take(m_Base);
  Drag("sub/e.txt", "sub");
  Drag("c.txt", "d.txt");
  qel_TestSettle(500);
  EXPECT_EQ(qel_test::Take(m_Base), before);
}

TEST_F(EditorFileOpsUi, TreeKeysNeverReachATextView) {
  wxUIActionSimulator sim;
  ClickItem("doc.txt");
  sim.Char(WXK_RETURN);
  wxStyledTextCtrl* text = nullptr;
  ASSERT_TRUE(qel_TestWaitUntil([&] {
    text = qel_TestFindWindow<wxStyledTextCtrl>(m_Frame->GetEditArea());
    return text != nullptr && wxWindow::FindFocus() == text;
  }));
  const qel_test::Snapshot before = qel_test::Take(m_Base);
  // No dialog may come: the keys are the text's.
  std::string message;
  wxTEST_DIALOG(
      {
        sim.Char(WXK_F2);
        sim.Char(WXK_DELETE);
        sim.Char('d', wxMOD_CONTROL);
        qel_TestSettle(500);
      },
      qel_CTestReadMessage(&message).Optional());
  EXPECT_EQ(message, "");
  EXPECT_EQ(m_Tree->GetEditControl(), nullptr);
  EXPECT_EQ(qel_test::Take(m_Base), before);
  EXPECT_TRUE(m_Frame->Env().IsDirtyPath("doc.txt"));  // Delete took a character
  EXPECT_FALSE(m_Frame->Files().History().CanUndo());
}

TEST_F(EditorFileOpsUi, TheContextMenuOffersWhatApplies) {
  const std::vector<std::string> folder = {"New file",  "New folder",       "Rename",
                                           "Duplicate", "Move to trash...", "Copy path"};
  EXPECT_EQ(m_Frame->Files().ItemMenuLabels(Item("sub")), folder);
  const std::vector<std::string> project = {"New file", "New folder", "Copy path"};
  EXPECT_EQ(m_Frame->Files().ItemMenuLabels(Item("")), project);
  // A document offers its save, greyed out while it is clean.
  ClickItem("doc.txt");
  std::vector<std::string> document = folder;
  document.push_back("Save doc.txt (disabled)");
  EXPECT_EQ(m_Frame->Files().ItemMenuLabels(Item("doc.txt")), document);
}

TEST_F(EditorFileOpsUi, AnUndoWhoseNameIsTakenNowIsRefused) {
  wxUIActionSimulator sim;
  ClickItem("a.txt");
  sim.Char(WXK_F2);
  TypeName("later.txt");
  sim.Char(WXK_RETURN);
  ASSERT_TRUE(qel_TestWaitUntil([&] { return fs::exists(m_Dir / "later.txt"); }));
  qel_TestWriteAll(m_Dir / "a.txt", "another program's");
  const qel_test::Snapshot before = qel_test::Take(m_Base);
  ClickItem("later.txt");
  std::string message;
  wxTEST_DIALOG(
      {
        sim.Char('z', wxMOD_CONTROL);
        EXPECT_TRUE(qel_TestWaitUntil([&] { return !message.empty(); }));
      },
      qel_CTestReadMessage(&message));
  EXPECT_NE(message.find("cannot undo rename a.txt to later.txt: File exists"), std::string::npos)
      << message;
  EXPECT_EQ(qel_test::Take(m_Base), before);
  EXPECT_TRUE(m_Frame->Files().History().CanUndo());
}

// Headless, Delete asks nothing and moves nothing.
TEST(EditorFileOpsHeadless, TrashNeverMovesAnything) {
  const fs::path base = qel_TestMakeScratch("qel_editor_fileops_headless_");
  ASSERT_FALSE(base.empty());
  fs::create_directories(base / "project");
  qel_TestWriteAll(base / "project" / "a.txt", "alpha");
  ::setenv("XDG_DATA_HOME", (base / "data").c_str(), 1);
  qel_CEditorFrame* frame = new qel_CEditorFrame(true);
  frame->LoadModules({}, QEL_EDITOR_MODULES_DIR);
  ASSERT_TRUE(frame->LoadProject((base / "project").string()));
  const qel_test::Snapshot before = qel_test::Take(base);
  EXPECT_FALSE(frame->Files().TrashPath("a.txt"));
  EXPECT_EQ(qel_test::Take(base), before);
  EXPECT_FALSE(frame->Files().History().CanUndo());
  qel_TestEndEditor(frame, base);
}

// A refused or cancelled rename shows the item as it was, its mark too.
TEST_F(EditorFileOpsUi, ARenameNotDoneKeepsTheItemsMark) {
  ClickItem("a.txt");  // read into its view
  qel_TestWriteAll(m_Dir / "a.txt", "changed by another program\n");
  const wxString marked = "a.txt  [changed on disk]";
  ASSERT_TRUE(qel_TestWaitUntil([&] { return m_Tree->GetItemText(Item("a.txt")) == marked; }))
      << m_Tree->GetItemText(Item("a.txt")).utf8_string();
  wxUIActionSimulator sim;
  sim.Char(WXK_F2);
  TypeName("b.txt");
  std::string message;
  wxTEST_DIALOG(
      {
        sim.Char(WXK_RETURN);
        EXPECT_TRUE(qel_TestWaitUntil([&] { return !message.empty(); }));
      },
      qel_CTestReadMessage(&message));
  EXPECT_NE(message.find("File exists"), std::string::npos) << message;
  EXPECT_EQ(m_Tree->GetItemText(Item("a.txt")), marked);
  qel_TestSettle(300);
  ClickItem("a.txt");
  sim.Char(WXK_F2);
  TypeName("c2.txt");
  sim.Char(WXK_ESCAPE);
  ASSERT_TRUE(qel_TestWaitUntil([&] { return m_Tree->GetEditControl() == nullptr; }));
  qel_TestSettle(200);
  EXPECT_EQ(m_Tree->GetItemText(Item("a.txt")), marked);
  EXPECT_FALSE(fs::exists(m_Dir / "c2.txt"));
}
