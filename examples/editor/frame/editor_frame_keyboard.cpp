// The frame's Help > Keyboard: the window listing every key, read from the
// menu bar as it is when the window opens.
#include <wx/listctrl.h>
#include <wx/menu.h>

#include "frame/editor_frame.h"
#include "frame/editor_keys_dialog.h"

void qel_CEditorFrame::AddKeyboardItem(wxMenu* help) {
  // An id of its own: no other command's id can collide with it.
  wxMenuItem* item =
      help->Append(wxID_ANY, "&Keyboard\tF1", "Every key of the editor and what it does");
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { ShowKeyboard(); }, item->GetId());
}

void qel_CEditorFrame::ShowKeyboard() {
  if (m_Shut) return;
  if (m_Headless) {
    m_Env.EnvShowMessage("Keyboard", qel_EditorKeysText(qel_EditorAllKeys(GetMenuBar())).c_str());
    return;
  }
  // One window: F1 again brings it forward with the rows of now.
  if (wxWindow* shown = wxWindow::FindWindowByName(qel_CEditorKeysDialog::kName, this))
    shown->Destroy();
  auto* keys = new qel_CEditorKeysDialog(this, GetMenuBar());
  keys->CentreOnParent();
  keys->Show();
  keys->List()->SetFocus();
}
