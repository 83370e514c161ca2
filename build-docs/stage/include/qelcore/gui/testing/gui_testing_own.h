// qel_CGuiTestingOwn: the owner of one project file in the testing kit's
// environment: keeps the unsaved-changes state that the file's views report
// and counts what it was asked.
//
// Created and owned by qel_CGuiTestingEnv (EnvGetOwnOfPath); the kind is
// held by a counted reference.
#ifndef QEL_GUI_TESTING_GUI_TESTING_OWN_H
#define QEL_GUI_TESTING_GUI_TESTING_OWN_H

#include <string>

#include "gui/interf/gui_interf_ilk.h"
#include "gui/interf/gui_interf_own.h"

class qel_CGuiInterfEnv;

class qel_CGuiTestingOwn : public qel_CGuiInterfOwn {
 public:
  // The owner of the file at `path`; `env` borrowed, `ilk` (the file's
  // kind) held by a counted reference.
  qel_CGuiTestingOwn(qel_CGuiInterfEnv* env, const std::string& path,
                     qel_CGuiInterfIlk* ilk);
  qel_CGuiTestingOwn(const qel_CGuiTestingOwn&) = delete;
  qel_CGuiTestingOwn& operator=(const qel_CGuiTestingOwn&) = delete;

  // The file's project path.
  const std::string& GetPath() const { return m_Path; }
  // Times OwnModified or OwnMakeDirty was called, and OwnSave.
  int Modifications() const { return m_Modifications; }
  // Times OwnSave was called.
  int Saves() const { return m_Saves; }
  // Clean again (the file was written).
  void MarkSaved() { m_Dirty = false; }
  // Makes OwnWantModify answer `allow` (default true).
  void AllowModify(bool allow) { m_AllowModify = allow; }

  bool OwnWantModify(qel_CGuiInterfDep* dep) override;
  // Both mark the file dirty and refresh its item.
  void OwnModified(qel_CGuiInterfDep* dep) override;
  void OwnMakeDirty(qel_CGuiInterfDep* dep) override;
  bool OwnIsDirty() override { return m_Dirty; }
  // Writes the file's shared chunk back through the environment.
  void OwnSave() override;
  qel_CGuiInterfIlk* OwnGetDepIlk(qel_CGuiInterfDep* dep) override;
  // The file name (or the project path), with " *" when dirty and asked.
  qel_CUtilStr OwnGetDepLabel(qel_CGuiInterfDep* dep, bool withPath,
                              bool withDirty) override;

 private:
  qel_CGuiInterfEnv* m_Env;
  std::string m_Path;
  qel_CUtilPtr<qel_CGuiInterfIlk> m_Ilk;
  bool m_Dirty = false;
  bool m_AllowModify = true;
  int m_Modifications = 0;
  int m_Saves = 0;
};

#endif
