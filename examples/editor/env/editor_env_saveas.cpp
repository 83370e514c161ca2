// The environment's Save As: the text of one document written as another
// file of the project, confined like every path, compare-and-swap like
// every save.
#include <unistd.h>

#include <cerrno>
#include <string>

#include "env/editor_env.h"
#include "gui/interf/gui_interf_dep.h"
#include "store/editor_save.h"

bool qel_CEditorEnv::SaveDocumentAs(const std::string& from, const std::string& to, bool replace,
                                    bool* exists) {
  if (exists != nullptr) *exists = false;
  m_SaveAsError.clear();
  std::string a;
  std::string b;
  if (!Normal(from.c_str(), a) || a.empty() || EnvIsFolder(a.c_str())) {
    m_SaveAsError = "no document to save";
    return false;
  }
  if (!Normal(to.c_str(), b) || b.empty()) {
    m_SaveAsError = b.empty() && LastError().empty() ? "no path of the project" : LastError();
    return false;
  }
  if (IsPreview(a)) {
    m_SaveAsError = "a read-only preview of a file above the size limit holds only its first bytes";
    return false;
  }
  if (b != a && (EditOf(b) != nullptr || IsDirtyPath(b))) {
    m_SaveAsError = b + " is open in a tab: close it first";
    return false;
  }
  // What the views of the document show is what is written.
  for (qel_CGuiInterfDep* dep : m_Views.Live(&a)) {
    bool flushed = false;
    if (dep != nullptr) GuardDep(dep, "DepFlush", [&] { flushed = dep->DepFlush(); });
    if (dep != nullptr && !flushed) {
      m_SaveAsError = "a view of it could not hand over its changes";
      return false;
    }
  }
  qel_CUtilPtr<qel_CUtilSnkChunk> chunk = EnvFindChunk(a.c_str());
  if (chunk == nullptr) {
    m_SaveAsError = LastError();
    return false;
  }
  qel_SEditorSave save;
  save.dirFd = Paths().OpenParent(b, save.leaf, save.old, save.exists);
  if (save.dirFd < 0) {
    m_SaveAsError = qel_CEditorPaths::ReasonOf(errno);
    return false;
  }
  if (save.exists && !replace) {
    ::close(save.dirFd);
    if (exists != nullptr) *exists = true;
    m_SaveAsError = b + " exists";
    return false;
  }
  // A new file never replaces an entry made meanwhile; a file the user
  // chose to replace is compared with what is there as the save starts.
  save.data = chunk->GetData();
  save.size = static_cast<size_t>(chunk->GetSize());
  const bool saved = qel_EditorSaveFile(save);
  ::close(save.dirFd);
  if (!saved) {
    m_SaveAsError = save.reason;
    return false;
  }
  // A copy of the replaced file read before takes the new bytes.
  if (m_Store.Known(b) != nullptr || m_Store.LoadedOf(b) != nullptr) EnvFileChanged(b.c_str());
  return true;
}
