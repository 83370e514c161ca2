// Help > Keyboard and the README's Keys table, on the editor's own frame.
// The menu bar is read as the frame builds it, so a command someone adds to
// a menu with a key, but not to the README, fails here.
#include <gtest/gtest.h>
#include <wx/evtloop.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "examples/editor_test_frame.h"
#include "frame/editor_frame.h"
#include "frame/editor_keys.h"
#include "frame/editor_keys_dialog.h"
#include "support/test_files.h"

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// "Ctrl+Z, Ctrl+Y" as {"ctrl+z", "ctrl+y"}.
std::vector<std::string> Keys(const std::string& cell) {
  std::vector<std::string> keys;
  std::stringstream in(cell);
  for (std::string key; std::getline(in, key, ',');)
    if (!Trim(key).empty()) keys.push_back(Lower(Trim(key)));
  return keys;
}

struct ReadmeRow {
  std::vector<std::string> keys;
  std::string command;  // lower-cased
};

// The rows of the table under the README's "## Keys" heading.
std::vector<ReadmeRow> ReadmeKeys(const std::string& readme) {
  std::vector<ReadmeRow> rows;
  std::stringstream in(readme);
  bool inKeys = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("## ", 0) == 0) {
      inKeys = Trim(line) == "## Keys";
      continue;
    }
    if (!inKeys || line.rfind("|", 0) != 0) continue;
    // | keys | command |
    const size_t second = line.find('|', 1);
    if (second == std::string::npos) continue;
    const std::string keys = Trim(line.substr(1, second - 1));
    if (keys == "Key" || keys.find("---") != std::string::npos) continue;
    const size_t third = line.find('|', second + 1);
    rows.push_back({Keys(keys), Lower(line.substr(second + 1, third - second - 1))});
  }
  return rows;
}

// The last step of a menu path: "File > Save As" gives "save as".
std::string LastStep(const std::string& path) {
  const size_t at = path.rfind(" > ");
  return Lower(at == std::string::npos ? path : path.substr(at + 3));
}

class EditorKeys : public testing::Test {
 protected:
  void SetUp() override {
    m_Loop.reset(new wxGUIEventLoop);
    m_Active.reset(new wxEventLoopActivator(m_Loop.get()));
    m_Dir = qel_TestMakeScratch("qel_editor_keys_");
    ASSERT_FALSE(m_Dir.empty());
    qel_TestWriteAll(m_Dir / "a.txt", "a\n");
    m_Frame = new qel_CEditorFrame(false);
    m_Frame->LoadModules({}, QEL_EDITOR_MODULES_DIR);
    ASSERT_TRUE(m_Frame->LoadProject(m_Dir.string()));
    m_Frame->Show();
  }
  void TearDown() override {
    if (wxWindow* keys = wxWindow::FindWindowByName(qel_CEditorKeysDialog::kName))
      keys->Destroy();
    qel_TestEndEditor(m_Frame, m_Dir);
    m_Active.reset();
    m_Loop.reset();
  }

  std::unique_ptr<wxGUIEventLoop> m_Loop;
  std::unique_ptr<wxEventLoopActivator> m_Active;
  fs::path m_Dir;
  qel_CEditorFrame* m_Frame = nullptr;
};

TEST_F(EditorKeys, EveryMenuKeyAndExtraKeyIsInTheReadme) {
  const std::string readme = qel_TestReadAll(QEL_EDITOR_README);
  ASSERT_FALSE(readme.empty()) << QEL_EDITOR_README;
  const std::vector<ReadmeRow> table = ReadmeKeys(readme);
  ASSERT_FALSE(table.empty()) << "no table under ## Keys";
  const std::vector<qel_SEditorKeyRow> menus = qel_EditorMenuKeys(m_Frame->GetMenuBar());
  ASSERT_FALSE(menus.empty());
  // A menu key: some row holds the key and names the command.
  for (const qel_SEditorKeyRow& row : menus) {
    const std::string key = Lower(row.keys);
    const std::string name = LastStep(row.command);
    const bool listed = std::any_of(table.begin(), table.end(), [&](const ReadmeRow& r) {
      return std::count(r.keys.begin(), r.keys.end(), key) != 0 &&
             r.command.find(name) != std::string::npos;
    });
    EXPECT_TRUE(listed) << row.keys << " (" << row.command
                        << ") is not in the README's Keys table with \"" << name << "\"";
  }
  // An extra key: every key of its row is in the table, in a row that
  // names where it applies ("Tree", "Quick open": the first place named).
  std::size_t count = 0;
  const qel_SEditorKey* extra = qel_EditorExtraKeys(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::string where = Keys(extra[i].where).empty() ? "" : Keys(extra[i].where)[0];
    for (const std::string& key : Keys(extra[i].keys)) {
      const bool listed = std::any_of(table.begin(), table.end(), [&](const ReadmeRow& r) {
        return std::count(r.keys.begin(), r.keys.end(), key) != 0 &&
               r.command.find(where) != std::string::npos;
      });
      EXPECT_TRUE(listed) << key << " (" << extra[i].command << ", " << extra[i].where
                          << ") is not in the README's Keys table with \"" << where << "\"";
    }
  }
}

TEST_F(EditorKeys, MenuPathsFollowTheMenuBar) {
  // A command added with a key after the frame was built is listed at once,
  // under its submenu's path; items without a key and separators are not.
  wxMenuBar* bar = m_Frame->GetMenuBar();
  auto* sub = new wxMenu;
  sub->Append(wxID_ANY, "&Deep command...\tCtrl+Alt+J");
  sub->AppendSeparator();
  sub->Append(wxID_ANY, "No key");
  bar->GetMenu(0)->AppendSubMenu(sub, "&Nested");
  const std::vector<qel_SEditorKeyRow> rows = qel_EditorMenuKeys(bar);
  const auto found = std::find_if(rows.begin(), rows.end(), [](const qel_SEditorKeyRow& r) {
    return r.keys == "Ctrl+Alt+J";
  });
  ASSERT_NE(found, rows.end());
  EXPECT_EQ(found->command, "File > Nested > Deep command");
  EXPECT_EQ(found->where, "Menu");
  EXPECT_TRUE(std::none_of(rows.begin(), rows.end(), [](const qel_SEditorKeyRow& r) {
    return r.command.find("No key") != std::string::npos;
  }));
  EXPECT_TRUE(qel_EditorMenuKeys(nullptr).empty());
}

TEST_F(EditorKeys, F1ListsTheMenuKeysAndTheExtraKeys) {
  wxTreeCtrl* tree = m_Frame->Env().EnvGetTree()->TreeGetTreeCtrl();
  ASSERT_TRUE(qel_TestWaitUntil([&] { return tree->IsShownOnScreen(); }));
  m_Frame->Raise();
  tree->SetFocus();
  qel_TestSettle(200);
  wxUIActionSimulator().Char(WXK_F1);
  qel_CEditorKeysDialog* keys = nullptr;
  ASSERT_TRUE(qel_TestWaitUntil([&] {
    keys = dynamic_cast<qel_CEditorKeysDialog*>(
        wxWindow::FindWindowByName(qel_CEditorKeysDialog::kName));
    return keys != nullptr && keys->IsShown();
  }));
  // The list shows what Rows() holds: a menu key with its path, and a key
  // of the extra table.
  wxListCtrl* list = keys->List();
  ASSERT_EQ(static_cast<size_t>(list->GetItemCount()), keys->Rows().size());
  bool menuKey = false;
  bool extraKey = false;
  for (long i = 0; i < list->GetItemCount(); ++i) {
    const std::string key = list->GetItemText(i, 0).utf8_string();
    const std::string command = list->GetItemText(i, 1).utf8_string();
    if (key == "Ctrl+P" && command == "File > Quick open") menuKey = true;
    if (key == "Left, Right" && list->GetItemText(i, 2) == "Tree") extraKey = true;
  }
  EXPECT_TRUE(menuKey);
  EXPECT_TRUE(extraKey);
  EXPECT_TRUE(std::any_of(keys->Rows().begin(), keys->Rows().end(),
                          [](const qel_SEditorKeyRow& r) {
                            return r.keys == "F1" && r.command == "Help > Keyboard";
                          }));
  // Esc closes it.
  ASSERT_TRUE(qel_TestWaitUntil([&] { return wxWindow::FindFocus() != nullptr &&
                                             wxGetTopLevelParent(wxWindow::FindFocus()) == keys; }));
  wxUIActionSimulator().Char(WXK_ESCAPE);
  EXPECT_TRUE(qel_TestWaitUntil([] {
    wxWindow* shown = wxWindow::FindWindowByName(qel_CEditorKeysDialog::kName);
    return shown == nullptr || !shown->IsShown();
  }));
}

}  // namespace
