// qel_CEditorOwn: the owner of one file of the project.
//
// It holds the file's unsaved-changes state for every view of the file (its
// node, its editing view, its panel): a view reports a change with
// OwnModified or OwnMakeDirty, the owner marks itself dirty; the
// environment sets the state from its undo history once a change reaches
// the chunk (an undo back to the saved text is clean). Every turn of the
// state has the environment show it at once: the file's tree item in bold,
// the panel's "Unsaved changes", the window title. Every report also
// reaches the environment's recovery (DocumentChanged). Save writes the file's
// shared chunk through the environment; a failed save reaches the user
// with its reason and leaves the owner dirty.
//
// Ownership: the environment creates and destroys owners; the environment
// and the kind are borrowed and outlive the owner.
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_OWN_H
#define QEL_EXAMPLES_EDITOR_EDITOR_OWN_H

#include <string>

#include "gui/interf/gui_interf_ilk.h"
#include "gui/interf/gui_interf_own.h"

class qel_CEditorEnv;

class qel_CEditorOwn : public qel_CGuiInterfOwn {
 public:
  // `saveCmd` is the command number of the "Save" menu item.
  qel_CEditorOwn(qel_CEditorEnv* env, const std::string& path,
                 qel_CGuiInterfIlk* ilk, int saveCmd);
  qel_CEditorOwn(const qel_CEditorOwn&) = delete;
  qel_CEditorOwn& operator=(const qel_CEditorOwn&) = delete;

  const std::string& GetPath() const { return m_Path; }
  // The file was renamed or moved: the owner, and its unsaved state,
  // follow it.
  void SetPath(const std::string& path) { m_Path = path; }
  // The file was written: clean again, and the views show it.
  void MarkSaved() { SetDirty(false); }
  // Sets the state; a turn of it is shown at once.
  void SetDirty(bool dirty);

  void OwnRefresh() override;
  // False when the file may not be changed: read-only on disk, or a
  // preview of a file above the size limit.
  bool OwnWantModify(qel_CGuiInterfDep* dep) override;
  void OwnModified(qel_CGuiInterfDep* dep) override;
  void OwnMakeDirty(qel_CGuiInterfDep* dep) override;
  bool OwnIsDirty() override { return m_Dirty; }
  void OwnSave() override;
  // Shows the file's label in the status line.
  void OwnActivate(qel_CGuiInterfDep* dep) override;
  // The references of `dep`; files here refer to no further files, so
  // `deep` adds nothing more.
  void OwnGetRefList(qel_CUtilArray<qel_CUtilStr>& refs,
                     qel_CGuiInterfDep* dep, bool deep) override;
  qel_CUtilPtr<qel_CUtilSnkChunk> OwnGetRefChunk(
      const qel_CUtilStr& ref) override;
  // "Save <file>", enabled while dirty.
  void OwnDepMenuItems(qel_CGuiInterfDep* dep, wxMenu* menu) override;
  void OwnDepCmd(qel_CGuiInterfDep* dep, int cmd) override;
  qel_CGuiInterfIlk* OwnGetDepIlk(qel_CGuiInterfDep* dep) override;
  // The file name (or its project path), with " *" when dirty and asked.
  qel_CUtilStr OwnGetDepLabel(qel_CGuiInterfDep* dep, bool withPath,
                              bool withDirty) override;

 private:
  void RefreshItem();

  qel_CEditorEnv* m_Env;
  std::string m_Path;
  qel_CUtilPtr<qel_CGuiInterfIlk> m_Ilk;
  int m_SaveCmd;
  bool m_Dirty = false;
};

#endif
