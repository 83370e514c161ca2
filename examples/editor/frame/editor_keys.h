// The keys that no menu item carries (keys of the tree, of the tabs, of a
// dialog), for Help > Keyboard and the README. The menu items' own keys are
// read from the menu bar, so a command added to a menu with its key is
// listed without being written here.
#pragma once

#include <cstddef>

// One key and what it does where. All three texts are static and never null.
struct qel_SEditorKey {
  const char* keys;     // e.g. "F2" or "Ctrl+Tab"
  const char* command;  // what it does, e.g. "Rename the item in place"
  const char* where;    // where it applies, e.g. "Tree"
};

// The table of keys beyond the menus; `count` receives its length. The
// table is static: the caller neither frees nor changes it.
const qel_SEditorKey* qel_EditorExtraKeys(std::size_t& count);
