// The end of a sample-editor test: its frame and its scratch folder.
#ifndef QEL_TESTS_EXAMPLES_EDITOR_TEST_FRAME_H
#define QEL_TESTS_EXAMPLES_EDITOR_TEST_FRAME_H

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>

#include "frame/editor_frame.h"

// The first window of type T among `wnd` and its descendants; null when
// there is none.
template <class T>
T* qel_TestFindWindow(wxWindow* wnd) {
  if (auto* found = dynamic_cast<T*>(wnd)) return found;
  for (wxWindow* child : wnd->GetChildren())
    if (T* found = qel_TestFindWindow<T>(child)) return found;
  return nullptr;
}

// Shuts down and deletes `frame` when one was made (null after), then
// removes `scratch` with everything in it.
inline void qel_TestEndEditor(qel_CEditorFrame*& frame,
                              const std::filesystem::path& scratch) {
  if (frame != nullptr) {
    frame->Shutdown();
    delete frame;
    frame = nullptr;
  }
  std::error_code error;
  std::filesystem::remove_all(scratch, error);
}

// The project path of the item selected in `frame`'s tree; "(none)"
// when no item is selected.
inline std::string qel_TestSelectedPath(qel_CEditorFrame* frame) {
  wxTreeItemId item;
  frame->Env().EnvGetSelection(item);
  return item.IsOk() ? frame->Env().EnvGetPathOfItem(item).GetChars() : "(none)";
}

// Lets the toolkit deliver what is pending for about `ms` milliseconds.
inline void qel_TestSettle(int ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  do {
    wxYield();
    wxMilliSleep(5);
  } while (std::chrono::steady_clock::now() < until);
}

// Runs the event loop until `done()` holds or about `limitMs` milliseconds
// passed (a loaded machine may take seconds to deliver input); whether it
// holds.
template <class Done>
bool qel_TestWaitUntil(Done done, int limitMs = 30000) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    qel_TestSettle(10);
  }
  return true;
}

// Clicks on the text of the item of `path` in `frame`'s tree `tree` (a
// double click when `twice`) and waits until that item is selected; a
// test failure when the item is not there or never selected.
inline void qel_TestClickTreeItem(qel_CEditorFrame* frame, wxTreeCtrl* tree,
                                  const std::string& path, bool twice = false) {
  wxTreeItemId item;
  frame->Env().EnvFindItemOfPath(item, path.c_str());
  ASSERT_TRUE(item.IsOk()) << path;
  tree->EnsureVisible(item);
  qel_TestSettle(50);
  wxRect rect;
  ASSERT_TRUE(tree->GetBoundingRect(item, rect, true));
  wxUIActionSimulator sim;
  sim.MouseMove(tree->ClientToScreen(rect.GetPosition() + wxPoint(4, rect.height / 2)));
  qel_TestSettle(50);
  if (twice)
    sim.MouseDblClick();
  else
    sim.MouseClick();
  ASSERT_TRUE(qel_TestWaitUntil([&] { return qel_TestSelectedPath(frame) == path; }))
      << qel_TestSelectedPath(frame);
}

// A new editor shown on the project `dir`, with the modules of the folder
// `modules`, once its tree is on screen and its name index built, with
// the keyboard in the tree; a test failure when the project cannot be
// opened. The caller ends it with qel_TestEndEditor either way.
inline qel_CEditorFrame* qel_TestShowEditor(const std::filesystem::path& dir,
                                            const char* modules) {
  auto* frame = new qel_CEditorFrame(false);
  frame->LoadModules({}, modules);
  if (!frame->LoadProject(dir.string())) {
    ADD_FAILURE() << "cannot open " << dir;
    return frame;
  }
  frame->Show();
  wxTreeCtrl* tree = frame->Env().EnvGetTree()->TreeGetTreeCtrl();
  EXPECT_TRUE(qel_TestWaitUntil([&] { return tree->IsShownOnScreen(); }));
  EXPECT_TRUE(frame->Index().WaitBuilt(60000));
  frame->Raise();
  tree->SetFocus();
  qel_TestSettle(200);
  return frame;
}

#endif
