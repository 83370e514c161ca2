#include "frame/editor_keys.h"

namespace {

// Add a row where a key is handled outside the menus.
const qel_SEditorKey kKeys[] = {
    {"Up, Down, Home, End", "Move through the tree; the item's views open behind it", "Tree"},
    {"PageUp, PageDown", "Move the selection by one screen", "Tree"},
    {"Letters", "Select the next item whose name starts with them", "Tree"},
    {"Left, Right", "Close or open a folder", "Tree"},
    {"Enter", "Give the item's view the keyboard and keep its tab open", "Tree"},
    {"Ctrl+Tab", "View > Next tab: the tab on the right becomes active", "Window"},
    {"Ctrl+Shift+Tab", "View > Previous tab: the tab on the left becomes active", "Window"},
    {"Middle click", "Close the tab, asking first when it is unsaved", "Tab"},
    {"Up, Down, Enter, Esc", "Choose a match, open it, close", "Quick open"},
};

}  // namespace

const qel_SEditorKey* qel_EditorExtraKeys(std::size_t& count) {
  count = sizeof kKeys / sizeof kKeys[0];
  return kKeys;
}
