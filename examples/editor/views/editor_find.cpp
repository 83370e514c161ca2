#include "editor_find.h"

#include <wx/window.h>

bool qel_EditorSendToView(wxWindow* view, wxEvent& event) {
  if (view == nullptr) return false;
  event.StopPropagation();
  event.SetEventObject(view);
  return view->GetEventHandler()->ProcessEvent(event);
}
