// The folder view shows one row per entry of its folder, in the listing's
// order, with the entry's name and its kind's description; the rows are a
// virtual list, so the texts are read here through the control, which asks
// the view for them as it would for rows coming on screen. A change
// reported below the folder, or the view's Refresh command, lists the folder
// again and starts the selection afresh; a change in a sibling folder whose
// name starts the same way leaves the view alone. A right click on the
// list opens the view's menu once. The tests run the editor's own frame and
// modules on a scratch project; the click goes through the display server.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "frame/editor_frame.h"
#include "examples/editor_test_frame.h"
#include "gui/interf/gui_interf_dep.h"
#include "support/test_files.h"

namespace fs = std::filesystem;

namespace {

// Files in the wide folder: more rows than any screen shows.
const int kWide = 3000;

using Rows = std::vector<std::pair<std::string, std::string>>;

class EditorFolderView : public testing::Test {
 protected:
  void SetUp() override {
    m_Dir = qel_TestMakeScratch("qel_editor_folder_view_");
    ASSERT_FALSE(m_Dir.empty());
    //   mixed/{a.txt, b.bin, sub/, \u00e9.txt}, mixedup/x.txt, wide/w0000.txt ...
    fs::create_directories(m_Dir / "mixed" / "sub");
    fs::create_directories(m_Dir / "mixedup");
    fs::create_directories(m_Dir / "wide");
    qel_TestWriteAll(m_Dir / "mixed/a.txt", "alpha\n");
    qel_TestWriteAll(m_Dir / "mixed/b.bin", std::string("\x01\x00\x02\xff", 4));
    qel_TestWriteAll(m_Dir / "mixed/\xC3\xA9.txt", "accent\n");
    qel_TestWriteAll(m_Dir / "mixedup/x.txt", "x\n");
    for (int i = 0; i < kWide; ++i) {
      char file[32];
      std::snprintf(file, sizeof file, "wide/w%04d.txt", i);
      qel_TestWriteAll(m_Dir / file, "w");
    }
    m_Frame = new qel_CEditorFrame(true);
    m_Frame->LoadModules({}, QEL_EDITOR_MODULES_DIR);
    ASSERT_TRUE(m_Frame->LoadProject(m_Dir.string()));
  }

  void TearDown() override {
    qel_TestEndEditor(m_Frame, m_Dir);
  }

  // The list of the editing view shown for `path`, once selected.
  wxListCtrl* Open(const char* path) {
    if (!m_Frame->SelectPath(path)) return nullptr;
    return FindList(m_Frame->GetEditArea());
  }
  static wxListCtrl* FindList(wxWindow* wnd) {
    if (auto* list = dynamic_cast<wxListCtrl*>(wnd)) return list;
    for (wxWindow* child : wnd->GetChildren())
      if (wxListCtrl* list = FindList(child)) return list;
    return nullptr;
  }
  // The view itself: the panel holding the list.
  static qel_CGuiInterfDep* ViewOf(wxListCtrl* list) {
    return dynamic_cast<qel_CGuiInterfDep*>(list->GetParent());
  }

  static Rows RowsOf(wxListCtrl* list) {
    Rows rows;
    for (int i = 0; i < list->GetItemCount(); ++i)
      rows.emplace_back(list->GetItemText(i, 0).utf8_string(),
                        list->GetItemText(i, 1).utf8_string());
    return rows;
  }

  fs::path m_Dir;
  qel_CEditorFrame* m_Frame = nullptr;
};

TEST_F(EditorFolderView, ShowsEachEntryWithItsKindInOrder) {
  wxListCtrl* list = Open("mixed");
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->HasFlag(wxLC_VIRTUAL));
  EXPECT_TRUE(list->HasFlag(wxLC_REPORT));
  EXPECT_EQ(list->GetColumnCount(), 2);
  // Byte order of the names: the accented one last.
  const Rows expected = {{"a.txt", "Text document"},
                         {"b.bin", "Binary chunk"},
                         {"sub", "Folder"},
                         {"\xC3\xA9.txt", "Text document"}};
  EXPECT_EQ(RowsOf(list), expected);

  // An empty folder: no rows.
  list = Open("mixed/sub");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetItemCount(), 0);
}

TEST_F(EditorFolderView, AWideFolderHasEveryRow) {
  wxListCtrl* list = Open("wide");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetItemCount(), kWide);
  // First, middle and last rows, far off the screen.
  for (const int row : {0, kWide / 2, kWide - 1}) {
    char name[16];
    std::snprintf(name, sizeof name, "w%04d.txt", row);
    EXPECT_EQ(list->GetItemText(row, 0).utf8_string(), name) << row;
    EXPECT_EQ(list->GetItemText(row, 1).utf8_string(), "Text document") << row;
  }
  // Another folder selected: its rows only, none of the wide one's.
  list = Open("mixed");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetItemCount(), 4);
}

TEST_F(EditorFolderView, ListsAgainOnAChangeBelowOrRefresh) {
  wxListCtrl* list = Open("mixed");
  ASSERT_NE(list, nullptr);
  qel_CGuiInterfDep* view = ViewOf(list);
  ASSERT_NE(view, nullptr);
  // One row at a time can be selected.
  list->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  list->SetItemState(3, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  EXPECT_EQ(list->GetSelectedItemCount(), 1);

  // A new file reported: listed, in its place; the selection is gone, as
  // the row it was on may be another entry now.
  qel_TestWriteAll(m_Dir / "mixed/c.txt", "gamma\n");
  m_Frame->Env().EnvFileChanged("mixed/c.txt");
  ASSERT_EQ(list->GetItemCount(), 5);
  EXPECT_EQ(list->GetItemText(2, 0).utf8_string(), "c.txt");
  EXPECT_EQ(list->GetItemText(2, 1).utf8_string(), "Text document");
  EXPECT_EQ(list->GetSelectedItemCount(), 0);

  // A change in "mixedup" is no change in "mixed".
  qel_TestWriteAll(m_Dir / "mixed/d.txt", "delta\n");
  m_Frame->Env().EnvFileChanged("mixedup/x.txt");
  EXPECT_EQ(list->GetItemCount(), 5);

  // The view's Refresh command lists the folder again.
  wxMenu menu;
  view->DepOwnMenuItems(&menu);
  const int refresh = menu.FindItem("Refresh");
  ASSERT_NE(refresh, wxNOT_FOUND);
  view->DepCmd(refresh);
  ASSERT_EQ(list->GetItemCount(), 6);
  EXPECT_EQ(list->GetItemText(3, 0).utf8_string(), "d.txt");
  EXPECT_EQ(list->GetItemText(5, 0).utf8_string(), "\xC3\xA9.txt");
}

// Counts the menus opened on the window it is pushed on, and closes each
// (Escape) once it is open, as a user who changes their mind.
class MenuCounter : public wxEvtHandler {
 public:
  MenuCounter() {
    Bind(wxEVT_MENU_OPEN, [this](wxMenuEvent& event) {
      ++opened;
      CallAfter([] { wxUIActionSimulator().Char(WXK_ESCAPE); });
      event.Skip();
    });
  }
  int opened = 0;
};

void Settle(int ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < until) {
    wxYield();
    wxMilliSleep(5);
  }
}

TEST_F(EditorFolderView, ARightClickOnTheListOpensTheViewsMenuOnce) {
  wxListCtrl* list = Open("mixed");
  ASSERT_NE(list, nullptr);
  m_Frame->Show();
  for (int i = 0; i < 100 && !list->IsShownOnScreen(); ++i) Settle(10);
  Settle(100);
  wxRect rect;
  ASSERT_TRUE(list->GetItemRect(1, rect));
  MenuCounter counter;
  list->GetParent()->PushEventHandler(&counter);
  // On a row, then on the empty part below the rows.
  const wxPoint points[] = {rect.GetPosition() + wxPoint(8, rect.height / 2),
                            wxPoint(8, list->GetClientSize().y - 4)};
  int expected = 0;
  for (const wxPoint& point : points) {
    wxUIActionSimulator sim;
    sim.MouseMove(list->ClientToScreen(point));
    sim.MouseClick(wxMOUSE_BTN_RIGHT);
    // A loaded machine may take seconds to deliver the click; a second menu
    // of the same click would open right after the first one closes.
    ++expected;
    for (int i = 0; i < 200 && counter.opened < expected; ++i) Settle(50);
    Settle(500);
    EXPECT_EQ(counter.opened, expected) << point.x << "," << point.y;
  }
  list->GetParent()->PopEventHandler();
}

}  // namespace
