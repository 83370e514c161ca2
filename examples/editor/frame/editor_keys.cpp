#include "frame/editor_keys.h"

namespace {

// Add a row where a key is handled outside the menus.
const qel_SEditorKey kKeys[] = {
    {"Up, Down, Home, End", "Move through the tree; the item's views open behind it", "Tree"},
    {"PageUp, PageDown", "Move the selection by one screen", "Tree"},
    {"Letters", "Select the next item whose name starts with them", "Tree"},
    {"Left, Right", "Close or open a folder", "Tree"},
    {"Enter", "Give the item's view the keyboard and keep its tab open", "Tree"},
    {"F2", "Rename the item in place (Enter renames, Esc keeps the name)", "Tree"},
    {"Ctrl+D", "Duplicate the item beside it", "Tree"},
    {"Delete", "Move the item to the trash, after asking", "Tree"},
    {"Ctrl+Z, Ctrl+Y", "Undo, redo the last file operation", "Tree"},
    {"Ctrl+Tab", "View > Next tab: the tab on the right becomes active", "Window"},
    {"Ctrl+Shift+Tab", "View > Previous tab: the tab on the left becomes active", "Window"},
    {"Middle click", "Close the tab, asking first when it is unsaved", "Tab"},
    {"Right click", "The tab's menu: Close, Close others, Close saved", "Tab"},
    {"Up, Down, Enter, Esc", "Choose a match, open it, close", "Quick open"},
    {"Down, Enter", "Go to the tree, on the first match", "Filter field"},
    {"Esc", "Empty the filter: the whole tree again, as it was", "Filter field, tree"},
    {"Enter, Shift+Enter", "Find the next match, the previous one", "Find bar"},
    {"Enter", "Replace the match and find the next one", "Find bar, replacement"},
    {"Esc", "Close the find bar; the document gets the keyboard", "Find bar"},
};

}  // namespace

const qel_SEditorKey* qel_EditorExtraKeys(std::size_t& count) {
  count = sizeof kKeys / sizeof kKeys[0];
  return kKeys;
}
