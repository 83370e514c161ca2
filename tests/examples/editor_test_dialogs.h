// Answers to the editor's dialogs in tests (wxTEST_DIALOG).
#ifndef QEL_TESTS_EXAMPLES_EDITOR_TEST_DIALOGS_H
#define QEL_TESTS_EXAMPLES_EDITOR_TEST_DIALOGS_H

#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <string>

// Dismisses a message box and keeps its text in `*text` (borrowed, it
// outlives the expectation).
class qel_CTestReadMessage : public wxExpectModalBase<wxMessageDialog, qel_CTestReadMessage> {
 public:
  explicit qel_CTestReadMessage(std::string* text) : m_Text(text) {}

 protected:
  int OnInvoked(wxMessageDialog* dialog) const override {
    *m_Text = dialog->GetMessage().utf8_string();
    return wxID_OK;
  }

 private:
  std::string* m_Text;
};

#endif
