// The testing environment's in-memory services: icons, command numbers,
// undo groups, the clipboard, the prompt script and progress.

#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include "gui/interf/gui_interf_resource.h"
#include "gui/testing/gui_testing_env.h"
#include "gui/testing/gui_testing_wx.h"

namespace {

// Whether `bytes` decode as an image with the toolkit's handlers.
bool qel_GuiTestingIsImage(const std::string& bytes) {
  if (bytes.empty()) return false;
  qel_CGuiTestingWx::InitImageHandlers();
  wxMemoryInputStream stream(bytes.data(), bytes.size());
  wxImage image;
  wxLogNull quiet;  // bytes that are no image are answered with false
  return image.LoadFile(stream) && image.IsOk();
}

}  // namespace

// --- Icons, commands, undo, clipboard ------------------------------------

bool qel_CGuiTestingEnv::EnvRegisterIcon(const qel_CUtilStr& name,
                                         const qel_CUtilStr& file) {
  Rec("EnvRegisterIcon", name);
  if (name.GetLen() == 0) return false;
  // As the sample editor does: the bytes of a data URI, or of a project
  // file, must decode as an image with the toolkit's handlers.
  std::string bytes;
  if (qel_GuiInterfIsDataUri(file.GetChars())) {
    if (!qel_GuiInterfBytesOfDataUri(file.GetChars(), bytes)) return false;
  } else {
    std::string normal;
    if (!Normal(file.GetChars(), normal) || normal.empty()) return false;
    bytes = ReadFile(normal);
  }
  if (!qel_GuiTestingIsImage(bytes)) return false;
  const auto it = m_Icons.find(name.GetChars());
  if (it == m_Icons.end())
    m_Icons.emplace(name.GetChars(), static_cast<int>(m_Icons.size()));
  return true;
}
int qel_CGuiTestingEnv::EnvGetIconIdx(const qel_CUtilStr& name) {
  Rec("EnvGetIconIdx", name);
  const auto it = m_Icons.find(name.GetChars());
  return it != m_Icons.end() ? it->second : -1;
}
int qel_CGuiTestingEnv::EnvAllocCmdIds(int count) {
  Rec("EnvAllocCmdIds");
  if (count <= 0 || count > 1000000 - m_NextCmd) return -1;
  const int first = m_NextCmd;
  m_NextCmd += count;
  return first;
}
void qel_CGuiTestingEnv::EnvUndoBegin(const qel_CUtilStr& label) {
  Rec("EnvUndoBegin", label);
  if (m_UndoDepth++ == 0) m_UndoLabel = label.GetChars();
}
void qel_CGuiTestingEnv::EnvUndoEnd() {
  Rec("EnvUndoEnd");
  if (m_UndoDepth == 0) return;
  if (--m_UndoDepth == 0) {
    m_Undo.push_back(m_UndoLabel);
    m_Redo.clear();
  }
}
bool qel_CGuiTestingEnv::EnvCanUndo() {
  Rec("EnvCanUndo");
  return !m_Undo.empty();
}
bool qel_CGuiTestingEnv::EnvCanRedo() {
  Rec("EnvCanRedo");
  return !m_Redo.empty();
}
bool qel_CGuiTestingEnv::EnvUndo() {
  Rec("EnvUndo");
  if (m_Undo.empty()) return false;
  m_Redo.push_back(m_Undo.back());
  m_Undo.pop_back();
  return true;
}
bool qel_CGuiTestingEnv::EnvRedo() {
  Rec("EnvRedo");
  if (m_Redo.empty()) return false;
  m_Undo.push_back(m_Redo.back());
  m_Redo.pop_back();
  return true;
}
bool qel_CGuiTestingEnv::EnvClipboardSetText(const qel_CUtilStr& text) {
  Rec("EnvClipboardSetText", text);
  m_Clip = text.GetChars();
  m_HasClip = true;
  return true;
}
bool qel_CGuiTestingEnv::EnvClipboardGetText(qel_CUtilStr& result) {
  Rec("EnvClipboardGetText");
  if (m_HasClip) result = m_Clip.c_str();
  return m_HasClip;
}
bool qel_CGuiTestingEnv::EnvClipboardHasText() {
  Rec("EnvClipboardHasText");
  return m_HasClip;
}

// --- Prompts and progress ------------------------------------------------

bool qel_CGuiTestingEnv::Take(Answer& answer) {
  if (m_Answers.empty()) return false;
  answer = m_Answers.front();
  m_Answers.pop_front();
  return answer.ok;
}
bool qel_CGuiTestingEnv::EnvAskYesNo(const qel_CUtilStr& title,
                                     const qel_CUtilStr&) {
  Rec("EnvAskYesNo", title);
  Answer answer;
  return Take(answer);
}
bool qel_CGuiTestingEnv::EnvAskText(qel_CUtilStr& result,
                                    const qel_CUtilStr& prompt,
                                    const qel_CUtilStr&) {
  Rec("EnvAskText", prompt);
  Answer answer;
  // A cancelled prompt leaves the caller's result unchanged; the initial text is not used.
  if (!Take(answer)) return false;
  result = answer.text.c_str();
  return true;
}
bool qel_CGuiTestingEnv::EnvAskPath(qel_CUtilStr& result,
                                    const qel_CUtilStr& prompt, bool) {
  Rec("EnvAskPath", prompt);
  Answer answer;
  if (!Take(answer)) return false;
  result = answer.text.c_str();
  return true;
}
void qel_CGuiTestingEnv::EnvProgressBegin(const qel_CUtilStr& title, int) {
  Rec("EnvProgressBegin", title);
}
bool qel_CGuiTestingEnv::EnvProgressStep(int done) {
  Rec("EnvProgressStep", std::to_string(done).c_str());
  // After CancelProgressAt(3), steps 1 and 2 answer true, and 3 and above answer false.
  return m_CancelAt == 0 || done < m_CancelAt;
}
void qel_CGuiTestingEnv::EnvProgressEnd() { Rec("EnvProgressEnd"); }
