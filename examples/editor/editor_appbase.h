// qel_CEditorAppBase: the sample editor's application class, where
// exceptions that reach the toolkit's main loop end up.
//
// An event handler of a module's window that throws does not end the
// editor: the exception reaches OnExceptionInMainLoop, which reports it
// against the module whose handler threw (qel_CEditorModules: the module
// is marked failed, its line goes to the status bar, Help > Modules and the
// report) and lets the loop run on. An exception that escapes everything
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
  // exception on to the main loop's handler.
  void CallEventHandler(wxEvtHandler* handler, wxEventFunctor& functor,
                        wxEvent& event) const override;
  // Reports the exception being handled; true: the loop runs on.
  bool OnExceptionInMainLoop() override;
  // Writes the exception being handled to the standard error.
  void OnUnhandledException() override;
  // Whether OnUnhandledException ran (the editor stops with a failure).
  static bool HadUnhandled() { return s_Unhandled; }

 private:
  static bool s_Unhandled;
};

#endif
