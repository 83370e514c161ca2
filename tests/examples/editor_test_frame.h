// The end of a sample-editor test: its frame and its scratch folder.
#ifndef QEL_TESTS_EXAMPLES_EDITOR_TEST_FRAME_H
#define QEL_TESTS_EXAMPLES_EDITOR_TEST_FRAME_H

#include <filesystem>
#include <system_error>

#include "editor_frame.h"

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

#endif
