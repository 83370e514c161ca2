#include "app/editor_appbase.h"

#include <cstdio>
#include <exception>
#include <string>

#include "modsession/editor_modules.h"

bool qel_CEditorAppBase::s_Unhandled = false;

namespace {

// The text of the exception being handled; false when it is of unknown
// type. Call only inside a handler (a catch block).
bool CurrentText(std::string& text) {
  try {
    throw;
  } catch (const std::exception& e) {
    text = e.what() != nullptr ? e.what() : "";
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

void qel_CEditorAppBase::CallEventHandler(wxEvtHandler* handler,
                                          wxEventFunctor& functor,
                                          wxEvent& event) const {
  try {
    wxApp::CallEventHandler(handler, functor, event);
  } catch (...) {
    // A functor made by a module (Bind in its code) has its class there; a
    // handler of a module's own window class too. A module already failed
    // and told about is not told about again: its handler's throw ends
    // here, so that one that throws at every event (an idle handler) keeps
    // no other handler from running.
    if (qel_CEditorModules::IsOfFailedModule(handler, &functor)) return;
    qel_CEditorModules::NoteHandlerThrew(handler, &functor);
    throw;
  }
}

bool qel_CEditorAppBase::OnExceptionInMainLoop() {
  std::string text;
  const bool known = CurrentText(text);
  if (!qel_CEditorModules::ReportMainLoopException(known ? text.c_str() : nullptr))
    std::fprintf(stderr, "qel_editor: an event handler threw%s%s\n",
                 known ? ": " : " an exception of unknown type",
                 known ? text.c_str() : "");
  return true;
}

void qel_CEditorAppBase::ProcessPendingEvents() {
  try {
    wxApp::ProcessPendingEvents();
  } catch (...) {
    OnExceptionInMainLoop();
  }
}

bool qel_CEditorAppBase::ProcessIdle() {
  try {
    return wxApp::ProcessIdle();
  } catch (...) {
    OnExceptionInMainLoop();
    return false;  // the rest of the idle work comes with the next events
  }
}

void qel_CEditorAppBase::OnUnhandledException() {
  s_Unhandled = true;
  std::string text;
  const bool known = CurrentText(text);
  std::fprintf(stderr, "qel_editor: stopped by an exception%s%s\n",
               known ? ": " : " of unknown type", known ? text.c_str() : "");
}
