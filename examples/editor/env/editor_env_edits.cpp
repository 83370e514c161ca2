// The environment's editing views: several may be open at once, one per
// document, each in a tab of the frame; one of them is the active view.
// Every view opened here is ended here (DepFinish, then DepDestroy), when
// the user closes its tab, when the project closes, or before its module's
// code goes.
#include <algorithm>
#include <string>
#include <vector>

#include "env/editor_env.h"
#include "env/editor_shell.h"

namespace {

bool Under(const std::string& path, const std::string& folder) {
  return folder.empty() || path == folder ||
         path.compare(0, folder.size() + 1, folder + "/") == 0;
}

}  // namespace

qel_CGuiInterfDep* qel_CEditorEnv::EditOf(const std::string& normal) const {
  for (const OpenEdit& open : m_Edits)
    if (open.path == normal && open.dep != nullptr) return open.dep;
  return nullptr;
}

bool qel_CEditorEnv::HoldsEditUnder(const std::string& normal) const {
  for (const OpenEdit& open : m_Edits)
    if (open.dep != nullptr && Under(open.path, normal)) return true;
  return false;
}

void qel_CEditorEnv::FlushEdits(const ModuleTest& of, bool dirtyOnly) {
  // Eyes: a flush may end another view.
  std::vector<qel_CUtilEye<qel_CGuiInterfDep>> views;
  for (const OpenEdit& open : m_Edits)
    if (open.dep != nullptr) views.emplace_back(static_cast<qel_CGuiInterfDep*>(open.dep));
  for (qel_CUtilEye<qel_CGuiInterfDep>& eye : views) {
    qel_CGuiInterfDep* edit = eye;
    if (edit == nullptr) continue;
    qel_CGuiInterfIlk* ilk = m_Views.IlkOf(edit);
    if (!of(edit) && (ilk == nullptr || !of(ilk))) continue;
    bool dirty = !dirtyOnly;
    if (dirtyOnly) GuardDep(edit, "DepIsDirty", [&] { dirty = edit->DepIsDirty(); });
    if (dirty && eye != nullptr) GuardDep(edit, "DepFlush", [&] { edit->DepFlush(); });
  }
}

void qel_CEditorEnv::ForgetEdit(size_t at) {
  const OpenEdit open = m_Edits[at];
  m_Edits.erase(m_Edits.begin() + static_cast<std::ptrdiff_t>(at));
  if (m_Active == open.raw) m_Active = nullptr;
  if (m_Edit == open.raw || m_Edit == nullptr) {
    m_Edit = nullptr;
    m_EditPath.clear();
  }
  if (EditOf(open.path) == nullptr) m_History.SetOpen(open.path, false);
}

void qel_CEditorEnv::EndEdit(size_t at) {
  qel_CGuiInterfDep* edit = m_Edits[at].dep;
  qel_CGuiInterfDep* raw = m_Edits[at].raw;
  ForgetEdit(at);
  if (edit != nullptr) {
    // It may not refuse; a view whose DepFinish threw is ended all the same.
    qel_CUtilEye<qel_CGuiInterfDep> alive(edit);
    GuardDep(edit, "DepFinish", [&] { edit->DepFinish(); });
    if (alive != nullptr) EndView(edit);
  }
  m_Shell->ShellUnplaceEdit(raw);
}

void qel_CEditorEnv::CloseViews() {
  while (!m_Edits.empty()) EndEdit(m_Edits.size() - 1);
  m_Edit = nullptr;
  m_EditPath.clear();
  m_Active = nullptr;
  EnvShowProp(nullptr);
  m_Shell->ShellDocumentChanged();
}

void qel_CEditorEnv::CloseEditsUnder(const std::string& normal) {
  for (size_t i = m_Edits.size(); i-- > 0;)
    if (i < m_Edits.size() && Under(m_Edits[i].path, normal)) EndEdit(i);
  std::string shown;
  if (m_Prop != nullptr &&
      m_Views.PathOf(static_cast<qel_CGuiInterfProp*>(m_Prop), shown) && Under(shown, normal))
    EnvShowProp(nullptr);
  m_Shell->ShellDocumentChanged();
}

void qel_CEditorEnv::CloseModuleViews(const ModuleTest& of) {
  const auto mine = [&](qel_CGuiInterfDep* dep) {
    if (dep == nullptr) return false;
    qel_CGuiInterfIlk* ilk = m_Views.IlkOf(dep);
    return of(dep) || (ilk != nullptr && of(ilk));
  };
  // It may not refuse, and a throw does not keep the module's code.
  for (size_t i = m_Edits.size(); i-- > 0;)
    if (i < m_Edits.size() && mine(m_Edits[i].dep)) EndEdit(i);
  if (mine(m_Active)) m_Active = nullptr;
  if (mine(m_Prop)) EnvShowProp(nullptr);
  m_Shell->ShellDocumentChanged();
}

void qel_CEditorEnv::Activate(qel_CGuiInterfDep* edit) {
  if (m_OpenInBackground) {
    m_Active = edit;  // the active view; the keyboard stays where it is
    qel_CGuiInterfOwn* own = EnvGetOwnOfDep(edit);
    if (own != nullptr) own->OwnActivate(edit);
  } else {
    EnvActivateDep(edit);
  }
}

qel_CGuiInterfDep* qel_CEditorEnv::EnvOpenEdit(const qel_CUtilStr& path) {
  std::string normal;
  if (!Normal(path, normal)) return nullptr;
  // A document has one editing view: asked again, it comes to the front.
  if (qel_CGuiInterfDep* open = EditOf(normal)) {
    m_Edit = open;
    m_EditPath = normal;
    m_Shell->ShellShowEdit(open);
    m_Shell->ShellDocumentChanged();
    Activate(open);
    return open;
  }
  const bool folder = EnvIsFolder(normal.c_str());
  qel_CUtilPtr<qel_CGuiInterfIlk> ilk = DetectIlk(normal, folder);
  qel_CUtilPtr<qel_CUtilSnkChunk> chunk;
  if (!folder) {
    // A file that cannot be read opens no view: an empty one would look
    // like the file's contents, and saving it would replace them.
    chunk = EnvFindChunk(normal.c_str());
    if (chunk == nullptr) {
      EnvReportError(("cannot open " + normal + ": " + LastError()).c_str());
      return nullptr;
    }
  }
  if (ilk == nullptr) ilk = EnvFindIlkOfChunk(chunk);
  qel_CGuiInterfDep* edit = nullptr;
  if (ilk != nullptr && !IsFailedIlk(ilk))
    Guard(ilk, ilk, "CreateEdit", [&] { edit = ilk->CreateEdit(); });
  // The new view gets its tab before its document, so that it lays out
  // in its place.
  m_Shell->ShellPlaceEdit(edit, normal);
  if (edit == nullptr) return nullptr;
  qel_CEditorOwn* own = MakeOwn(normal, ilk);
  qel_CUtilEye<qel_CGuiInterfDep> alive(edit);
  const bool set =
      Guard(edit, ilk, "DepSetOwn", [&] { edit->DepSetOwn(own); }) &&
      Guard(edit, ilk, "DepSetPath", [&] { edit->DepSetPath(normal.c_str()); }) &&
      Guard(edit, ilk, "DepSetChunk", [&] { edit->DepSetChunk(chunk); });
  if (!set) {
    // A view that could not take its document is ended, not shown.
    if (alive != nullptr) EndView(edit, ilk);
    m_Shell->ShellUnplaceEdit(edit);
    return nullptr;
  }
  AddDep(edit, normal, ilk);
  OpenEdit open;
  open.dep = edit;
  open.raw = edit;
  open.path = normal;
  m_Edits.push_back(open);
  m_Edit = edit;
  m_EditPath = normal;
  OpenInHistory(normal, chunk, edit);
  m_Shell->ShellDocumentChanged();
  Activate(edit);
  const qel_CEditorChunkStore::Loaded* loaded = m_Store.LoadedOf(normal);
  if (loaded != nullptr && loaded->preview)
    EnvSetStatusText((normal + ": a read-only preview of its first " +
                      std::to_string(chunk->GetSize()) + " of " +
                      std::to_string(loaded->state.size) +
                      " bytes (above the size limit)").c_str());
  return edit;
}

bool qel_CEditorEnv::EnvCloseEdit(qel_CGuiInterfDep* dep) {
  if (dep == nullptr) return false;
  size_t at = m_Edits.size();
  for (size_t i = 0; i < m_Edits.size(); ++i)
    if (m_Edits[i].dep != nullptr && m_Edits[i].raw == dep) at = i;
  if (at == m_Edits.size()) return false;
  // A view that refuses stays. One whose DepFinish throws is ended after
  // it had its chance to hand its changes over (DepFlush): its module
  // failed, and keeping it would keep its tab from closing.
  bool finished = false;
  qel_CUtilEye<qel_CGuiInterfDep> alive(dep);
  if (!GuardDep(dep, "DepFinish", [&] { finished = dep->DepFinish(); }) && alive != nullptr) {
    GuardDep(dep, "DepFlush", [&] { dep->DepFlush(); });
    finished = true;
  }
  if (!finished) return false;
  // DepFinish may have opened or closed other views: find it again.
  for (size_t i = 0; i < m_Edits.size(); ++i)
    if (m_Edits[i].raw == dep) ForgetEdit(i);
  if (alive != nullptr) EndView(dep);
  m_Shell->ShellUnplaceEdit(dep);
  m_Shell->ShellDocumentChanged();
  return true;
}

void qel_CEditorEnv::EndView(qel_CGuiInterfDep* dep, const qel_CGuiInterfIlk* ilk) {
  qel_CUtilEye<qel_CGuiInterfDep> alive(dep);
  if (Guard(dep, ilk != nullptr ? ilk : m_Views.IlkOf(dep), "DepDestroy",
            [&] { dep->DepDestroy(); }) ||
      alive == nullptr)
    return;
  // It threw from DepDestroy: a view that is a window goes all the same, so
  // that nothing of it stays on screen or outlives its module's code.
  if (wxWindow* wnd = dynamic_cast<wxWindow*>(dep)) wnd->Destroy();
}

qel_CGuiInterfDep* qel_CEditorEnv::EnvGetActiveDep() { return m_Active; }

void qel_CEditorEnv::EnvActivateDep(qel_CGuiInterfDep* dep) {
  m_Active = dep;
  if (dep == nullptr) return;
  // An editing view made active is the one shown.
  for (const OpenEdit& open : m_Edits)
    if (open.dep != nullptr && open.raw == dep && m_Edit != dep) {
      m_Edit = dep;
      m_EditPath = open.path;
      m_Shell->ShellShowEdit(dep);
      m_Shell->ShellDocumentChanged();
    }
  GuardDep(dep, "DepActivate", [&] { dep->DepActivate(); });
  qel_CGuiInterfOwn* own = EnvGetOwnOfDep(dep);
  if (own != nullptr) own->OwnActivate(dep);
}
