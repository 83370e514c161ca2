// qel_CEditorIlkFolder: the kind of the project's folders (the project
// folder included), detected by path.
// The module "folder" (folder.so) offers it, as a fallback: a kind of
// another level that claims a folder gets it first.
//
// Node: the shared tree node. Editing view: the folder's entries, a row of
// name and kind each, in a virtual list that asks for the rows on screen
// only, so a folder of any size shows at once; Refresh in its menu lists it
// again, as does a change reported below it. Panel: path, kind, number of
// entries, unsaved changes.
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_ILK_FOLDER_H
#define QEL_EXAMPLES_EDITOR_EDITOR_ILK_FOLDER_H

#include "editor_view.h"
#include "gui/interf/gui_interf_env.h"
#include "gui/interf/gui_interf_ilk.h"
#include "util/base/util_eye.h"

class qel_CEditorIlkFolder : public qel_CGuiInterfIlk {
 public:
  void IlkInit(qel_CGuiInterfEnv* env, qel_CUtilSnkChunk* chunk) override;
  qel_CUtilPtr<qel_CGuiInterfIlk> DetectByPath(const qel_CUtilStr& path) override;
  qel_CUtilStr GetDesc() override { return "Folder"; }
  void GetIcon(qel_CUtilStr& icon, qel_CUtilStr& selectedIcon) override;
  qel_CUtilPtr<qel_CGuiInterfNode> CreateNode() override;
  qel_CGuiInterfDep* CreateEdit() override;
  qel_CUtilPtr<qel_CGuiInterfProp> CreateProp() override;

 private:
  qel_CUtilEye<qel_CGuiInterfEnv> m_Env;
  int m_FirstCmd = -1;
  qel_CUtilPtr<qel_CEditorNodeKind> m_NodeKind;
};

#endif
