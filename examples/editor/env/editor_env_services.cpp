// The environment's icons, command numbers, clipboard, prompts, progress
// and self test.
#include <wx/clipbrd.h>
#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/textdlg.h>

#include <cstdio>
#include <string>

#include "env/editor_env.h"
#include "editor_check.h"
#include "gui/interf/gui_interf_resource.h"
#include "gui/interf/gui_interf_str.h"
#include "gui/wxtree/gui_wxtree_facade.h"

namespace {

// The last command number handed out by EnvAllocCmdIds.
const int kLastCmdId = wxID_HIGHEST + 9000;

wxString Wx(const qel_CUtilStr& text) { return qel_GuiInterfWxStrOfEngStr(text); }

}  // namespace

// --- Icons ------------------------------------------------------------------

bool qel_CEditorEnv::EnvRegisterIcon(const qel_CUtilStr& name, const qel_CUtilStr& file) {
  // A data URI carries the bytes (a module's embedded icon, with or without
  // a project); a path's bytes are read beneath the project's folder
  // handle. Either way they are decoded here: the toolkit never opens the
  // path itself.
  std::string embedded;
  qel_CUtilPtr<qel_CUtilSnkChunk> bytes;
  const void* data = nullptr;
  size_t size = 0;
  if (qel_GuiInterfIsDataUri(file.GetChars())) {
    if (!qel_GuiInterfBytesOfDataUri(file.GetChars(), embedded)) return false;
    data = embedded.data();
    size = embedded.size();
  } else {
    bytes = EnvReadFile(file);
    if (bytes != nullptr) {
      data = bytes->GetData();
      size = static_cast<size_t>(bytes->GetSize());
    }
  }
  if (name.GetLen() == 0 || size == 0) return false;
  wxMemoryInputStream stream(data, size);
  wxImage image;
  wxLogNull quiet;  // a file that is no image is answered with false
  if (!image.LoadFile(stream)) return false;
  return m_Tree->AddIcon(name, wxBitmap(image)) >= 0;
}

int qel_CEditorEnv::EnvGetIconIdx(const qel_CUtilStr& name) {
  return m_Tree->GetIconIdx(name);
}

// --- Commands ---------------------------------------------------------------

int qel_CEditorEnv::EnvAllocCmdIds(int count) {
  if (count <= 0 || count > kLastCmdId - m_NextCmdId + 1) return -1;
  const int first = m_NextCmdId;
  m_NextCmdId += count;
  return first;
}

// --- Clipboard --------------------------------------------------------------

bool qel_CEditorEnv::EnvClipboardSetText(const qel_CUtilStr& text) {
  wxClipboardLocker lock;
  return !!lock && wxTheClipboard->SetData(new wxTextDataObject(Wx(text)));
}

bool qel_CEditorEnv::EnvClipboardGetText(qel_CUtilStr& result) {
  wxClipboardLocker lock;
  if (!lock || !wxTheClipboard->IsSupported(wxDF_UNICODETEXT)) return false;
  wxTextDataObject data;
  if (!wxTheClipboard->GetData(data)) return false;
  result = qel_GuiInterfEngStrOfWxStr(data.GetText());
  return true;
}

bool qel_CEditorEnv::EnvClipboardHasText() {
  wxClipboardLocker lock;
  return !!lock && wxTheClipboard->IsSupported(wxDF_UNICODETEXT);
}

// --- Prompts ----------------------------------------------------------------

bool qel_CEditorEnv::EnvAskYesNo(const qel_CUtilStr& title,
                                 const qel_CUtilStr& question) {
  if (m_Headless) return false;
  return wxMessageBox(Wx(question), Wx(title), wxYES_NO | wxICON_QUESTION,
                      m_Shell->ShellWindow()) == wxYES;
}

bool qel_CEditorEnv::EnvAskText(qel_CUtilStr& result, const qel_CUtilStr& prompt,
                                const qel_CUtilStr& initial) {
  if (m_Headless) return false;
  wxTextEntryDialog dialog(m_Shell->ShellWindow(), Wx(prompt), "qelcore sample editor", Wx(initial));
  if (dialog.ShowModal() != wxID_OK) return false;
  result = qel_GuiInterfEngStrOfWxStr(dialog.GetValue());
  return true;
}

bool qel_CEditorEnv::EnvAskPath(qel_CUtilStr& result, const qel_CUtilStr& prompt,
                                bool forSave) {
  if (m_Headless || m_Project.Root().empty()) return false;
  const long style = forSave ? wxFD_SAVE | wxFD_OVERWRITE_PROMPT : wxFD_OPEN | wxFD_FILE_MUST_EXIST;
  wxFileDialog dialog(m_Shell->ShellWindow(), Wx(prompt), wxString::FromUTF8(m_Project.Root().c_str()),
                      wxString(), wxFileSelectorDefaultWildcardStr, style);
  if (dialog.ShowModal() != wxID_OK) return false;
  // Only a file inside the project is an answer.
  std::string path;
  if (!m_Project.Paths().ProjectPathOf(dialog.GetPath().utf8_string(), path)) {
    EnvReportError("choose a file inside the project folder");
    return false;
  }
  result = path.c_str();
  return true;
}

// --- Progress ---------------------------------------------------------------

void qel_CEditorEnv::EnvProgressBegin(const qel_CUtilStr& title, int total) {
  EnvProgressEnd();
  if (m_Headless) return;
  m_Progress = new wxProgressDialog(Wx(title), Wx(title), total > 0 ? total : 100,
                                    m_Shell->ShellWindow(), wxPD_CAN_ABORT | wxPD_APP_MODAL |
                                                 wxPD_AUTO_HIDE);
  if (total <= 0) m_Progress->Pulse();
}

bool qel_CEditorEnv::EnvProgressStep(int done) {
  if (m_Progress == nullptr) return true;
  if (done > m_Progress->GetRange()) return m_Progress->Pulse();
  return m_Progress->Update(std::max(done, 0));
}

void qel_CEditorEnv::EnvProgressEnd() {
  delete m_Progress;
  m_Progress = nullptr;
}

// --- Self test --------------------------------------------------------------

void qel_CEditorEnv::SelfTest(qel_CUtilSet<qel_CUtilStr>& results) {
  qel_CEditorCheck check("env.paths");
  const char* const kOutside[] = {"/etc/passwd", "..", "../x",
                                  "a/../../x", "notes/../../x", "./../x"};
  qel_CUtilPtr<qel_CUtilSnkChunk> bytes = new qel_CUtilSnkChunk;
  for (const char* path : kOutside) {
    qel_CUtilArray<qel_CUtilStr> list;
    EnvListFolder(list, path);
    EnvListChunks(list, path);
    wxTreeItemId item;
    EnvFindItemOfPath(item, path);
    const bool refused =
        EnvResolvePath(path).GetLen() == 0 && !EnvPathExists(path) &&
        !EnvIsFolder(path) && EnvReadFile(path) == nullptr &&
        EnvFindChunk(path) == nullptr && !EnvWriteFile(path, bytes) &&
        !EnvRenamePath(path, "renamed") && EnvFindIlkOfPath(path) == nullptr &&
        EnvGetOwnOfPath(path) == nullptr && EnvOpenEdit(path) == nullptr &&
        list.GetCnt() == 0 && !item.IsOk();
    check.Expect(refused, (std::string("refuses ") + path).c_str());
  }
  check.Expect(EnvResolvePath("sub/../").GetLen() > 0 &&
                   EnvResolvePath("") == EnvGetProjectPath(),
               "accepts paths that stay inside");
  check.Expect(EnvAllocCmdIds(0) == -1 && EnvAllocCmdIds(-3) == -1 &&
                   EnvAllocCmdIds(1 << 30) == -1,
               "refuses bad command counts");
  check.Report(results);
}
