// qel_SEditorSession: what the window looked like when a project was last
// closed, and the bytes it is kept as; the list of recent projects, and
// its bytes.
//
// A session file is "qelcore session 1", then the line "project <n>" and
// the n bytes of the project folder's real path and a line end, then in
// any order "window <width> <height> <maximized 0|1>", "panes <tree width>
// <panel width>", and the path lines "selected", "active", "tab",
// "preview" (the tab reused by the next item chosen, also a "tab") and
// "expanded", each "<word> <n>", the n bytes of a project path and a line
// end. A recent list is "qelcore recent 1" then "project <n>" path lines,
// most recent first. Lengths make any byte of a name survive (a line end
// too); a file cut short or changed in its lengths decodes to nothing.
//
// Decoding keeps only what could be used: project paths are normalised
// (qel_CEditorPaths::Normalise) and those refused by their spelling
// (absolute, climbing out) are dropped, duplicates too; at most kMaxTabs
// tabs and kMaxExpanded folders are kept. Sizes are decoded as written,
// sign included: whether they fit the screen is the window's decision.
//
// Threading: plain values and functions, any thread.
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_SESSION_H
#define QEL_EXAMPLES_EDITOR_EDITOR_SESSION_H

#include <string>
#include <vector>

struct qel_SEditorSession {
  static const size_t kMaxTabs = 256;
  static const size_t kMaxExpanded = 4096;

  std::string project;  // the project folder's real path
  // The window's size when not maximized (0 when unknown), and whether it
  // was maximized.
  long long width = 0, height = 0;
  bool maximized = false;
  // The tree's width and the property panel's width (0 when unknown).
  long long treeWidth = 0, panelWidth = 0;
  // Project paths: the selected item ("" is the project folder), the
  // active tab, the open tabs in order and the preview tab among them,
  // the expanded folders (parents before their sub-folders).
  bool hasSelected = false;
  std::string selected;
  std::string active;
  std::vector<std::string> tabs;
  std::string preview;  // the preview tab, one of `tabs`; empty when none
  std::vector<std::string> expanded;
};

// The bytes of `session`.
std::string qel_EditorSessionEncode(const qel_SEditorSession& session);
// The session of the bytes `bytes`; false (`out` unspecified) when they
// are no whole session file.
bool qel_EditorSessionDecode(const std::string& bytes, qel_SEditorSession& out);

// The bytes of the recent list `projects` (absolute paths).
std::string qel_EditorRecentEncode(const std::vector<std::string>& projects);
// The recent list of `bytes`: absolute paths only, each once, at most
// `max`; false when the bytes are no whole list.
bool qel_EditorRecentDecode(const std::string& bytes, size_t max,
                            std::vector<std::string>& out);

#endif
