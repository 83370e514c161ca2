#include "env/editor_own.h"

#include <wx/menu.h>

#include "env/editor_env.h"
#include "gui/interf/gui_interf_dep.h"
#include "gui/interf/gui_interf_str.h"

qel_CEditorOwn::qel_CEditorOwn(qel_CEditorEnv* env, const std::string& path,
                               qel_CGuiInterfIlk* ilk, int saveCmd)
    : m_Env(env), m_Path(path), m_Ilk(ilk), m_SaveCmd(saveCmd) {}

void qel_CEditorOwn::RefreshItem() {
  wxTreeItemId item;
  m_Env->EnvFindItemOfPath(item, m_Path.c_str());
  if (item.IsOk()) m_Env->EnvRefreshItem(item);
}

void qel_CEditorOwn::SetDirty(bool dirty) {
  if (m_Dirty == dirty) return;
  m_Dirty = dirty;
  m_Env->DirtyChanged(m_Path);
}

void qel_CEditorOwn::OwnRefresh() { RefreshItem(); }

bool qel_CEditorOwn::OwnWantModify(qel_CGuiInterfDep*) {
  return m_Env->CanModify(m_Path);
}

void qel_CEditorOwn::OwnModified(qel_CGuiInterfDep* dep) { OwnMakeDirty(dep); }

void qel_CEditorOwn::OwnMakeDirty(qel_CGuiInterfDep*) {
  // Every change, also of a view that keeps its edits until flushed, is
  // kept for recovery.
  m_Env->DocumentChanged(m_Path);
  SetDirty(true);
}

void qel_CEditorOwn::OwnSave() {
  if (!m_Dirty) return;
  qel_CUtilPtr<qel_CUtilSnkChunk> chunk = m_Env->EnvFindChunk(m_Path.c_str());
  // The environment calls MarkSaved once the file is written.
  if (chunk == nullptr || !m_Env->EnvSaveChunk(chunk))
    m_Env->EnvReportError(("cannot save " + m_Path + ": " + m_Env->LastError()).c_str());
}

void qel_CEditorOwn::OwnActivate(qel_CGuiInterfDep* dep) {
  m_Env->EnvSetStatusText(OwnGetDepLabel(dep, true, true));
}

void qel_CEditorOwn::OwnGetRefList(qel_CUtilArray<qel_CUtilStr>& refs,
                                   qel_CGuiInterfDep* dep, bool) {
  if (dep != nullptr)
    m_Env->GuardDep(dep, "DepGetRefList", [&] { dep->DepGetRefList(refs); });
}

qel_CUtilPtr<qel_CUtilSnkChunk> qel_CEditorOwn::OwnGetRefChunk(
    const qel_CUtilStr& ref) {
  return m_Env->EnvFindChunk(ref);
}

void qel_CEditorOwn::OwnDepMenuItems(qel_CGuiInterfDep* dep, wxMenu* menu) {
  if (menu == nullptr || m_SaveCmd < 0) return;
  const wxString label =
      "Save " + qel_GuiInterfWxStrOfEngStr(OwnGetDepLabel(dep, false, false));
  menu->Append(m_SaveCmd, label)->Enable(m_Dirty);
}

void qel_CEditorOwn::OwnDepCmd(qel_CGuiInterfDep*, int cmd) {
  if (cmd == m_SaveCmd) OwnSave();
}

qel_CGuiInterfIlk* qel_CEditorOwn::OwnGetDepIlk(qel_CGuiInterfDep*) {
  return m_Ilk;
}

qel_CUtilStr qel_CEditorOwn::OwnGetDepLabel(qel_CGuiInterfDep*, bool withPath,
                                            bool withDirty) {
  std::string label = m_Path;
  const size_t slash = label.rfind('/');
  if (!withPath && slash != std::string::npos) label.erase(0, slash + 1);
  if (label.empty()) label = "(project)";
  if (withDirty && m_Dirty) label += " *";
  return label.c_str();
}
