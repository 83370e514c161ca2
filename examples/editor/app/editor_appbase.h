// qel_CEditorAppBase: the sample editor's application class, where
// exceptions that reach the toolkit's main loop end up.
//
// An event handler of a module's window that throws does not end the
// editor: the exception reaches OnExceptionInMainLoop, which reports it
// against the module whose handler threw (qel_CEditorModules: the module
// is marked failed, its line goes to the status bar, Help > Modules and the
// report) and lets the loop run on. That holds for the handlers the
// toolkit calls from idle time too (idle events, queued events and calls),
// which it would otherwise let escape into the windowing system's code. An exception that escapes everything
// else (OnUnhandledException) is written out with its text instead of the
// toolkit's bare "unknown exception" before the editor stops.
//
// Threading: the GUI thread.
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_APPBASE_H
#define QEL_EXAMPLES_EDITOR_EDITOR_APPBASE_H

#include <wx/app.h>

class qel_CEditorAppBase : public wxApp {
 public:
  // Runs the handler; when it throws, notes whose code it is, and lets the
  // exception on to the main loop's handler (once per module: the throws of
  // a module marked failed already end here).
  void CallEventHandler(wxEvtHandler* handler, wxEventFunctor& functor,
                        wxEvent& event) const override;
  // Reports the exception being handled; true: the loop runs on.
  bool OnExceptionInMainLoop() override;
  // Run the queued events and the idle handlers; what they throw is
  // reported as OnExceptionInMainLoop does, and the loop runs on.
  void ProcessPendingEvents() override;
  bool ProcessIdle() override;
  // Writes the exception being handled to the standard error.
  void OnUnhandledException() override;
  // Whether OnUnhandledException ran (the editor stops with a failure).
  static bool HadUnhandled() { return s_Unhandled; }

 private:
  static bool s_Unhandled;
};

#endif
