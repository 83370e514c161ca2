/*
 * Keeps the unsaved state of one file for its views. OwnModified and OwnMakeDirty both end in
 * setting m_Dirty, and OwnSave clears it once the environment has written the chunk.
 */
#include "gui/testing/gui_testing_own.h"

#include "gui/interf/gui_interf_env.h"

qel_CGuiTestingOwn::qel_CGuiTestingOwn(qel_CGuiInterfEnv* env,
                                       const std::string& path,
                                       qel_CGuiInterfIlk* ilk)
    : m_Env(env), m_Path(path), m_Ilk(ilk) {}

bool qel_CGuiTestingOwn::OwnWantModify(qel_CGuiInterfDep*) {
  return m_AllowModify;
}

void qel_CGuiTestingOwn::OwnModified(qel_CGuiInterfDep* dep) {
  OwnMakeDirty(dep);
}

void qel_CGuiTestingOwn::OwnMakeDirty(qel_CGuiInterfDep*) {
  ++m_Modifications;
  m_Dirty = true;
  wxTreeItemId item;
  m_Env->EnvFindItemOfPath(item, m_Path.c_str());
  // A file without a tree item still becomes dirty; only the refresh is skipped.
  if (item.IsOk()) m_Env->EnvRefreshItem(item);
}

void qel_CGuiTestingOwn::OwnSave() {
  ++m_Saves;
  qel_CUtilPtr<qel_CUtilSnkChunk> chunk = m_Env->EnvFindChunk(m_Path.c_str());
  // With no chunk, or when saving fails, the file stays dirty, though m_Saves has counted the
  // attempt.
  if (chunk != nullptr && m_Env->EnvSaveChunk(chunk)) m_Dirty = false;
}

qel_CGuiInterfIlk* qel_CGuiTestingOwn::OwnGetDepIlk(qel_CGuiInterfDep*) {
  return m_Ilk;
}

qel_CUtilStr qel_CGuiTestingOwn::OwnGetDepLabel(qel_CGuiInterfDep*,
                                                bool withPath,
                                                bool withDirty) {
  std::string label = m_Path;
  // A dirty "maps/a.json" gives "a.json *" without the path and "maps/a.json *" with it.
  if (!withPath) label = label.substr(label.rfind('/') + 1);
  if (withDirty && m_Dirty) label += " *";
  return label.c_str();
}
