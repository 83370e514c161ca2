// The end of a sample-editor test: its frame and its scratch folder.
#ifndef QEL_TESTS_EXAMPLES_EDITOR_TEST_FRAME_H
#define QEL_TESTS_EXAMPLES_EDITOR_TEST_FRAME_H

#include <wx/app.h>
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

#endif
