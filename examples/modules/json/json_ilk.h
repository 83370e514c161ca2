// The json kind: JSON documents (*.json), shown as a tree of their keys.
//
// Node: the project tree's item of the file (the editor labels it).
// Editing view: a tree control with one entry per member and array item,
// "<key>: <summary>", read from the file's shared chunk and read again when
// the chunk or the file changes; a document with an error shows what could
// be read and the error's line and column.
// Panel: the number of keys, the nesting depth and whether it is valid.
#ifndef JSON_ILK_H
#define JSON_ILK_H

#include "gui/interf/gui_interf_env.h"
#include "gui/interf/gui_interf_ilk.h"
#include "util/base/util_eye.h"

class JsonIlk : public qel_CGuiInterfIlk {
 public:
  // Keeps the environment (watched) for the views it makes.
  void IlkInit(qel_CGuiInterfEnv* env, qel_CUtilSnkChunk* chunk) override;
  // This kind for paths ending in ".json" (any case); null otherwise.
  qel_CUtilPtr<qel_CGuiInterfIlk> DetectByPath(const qel_CUtilStr& path) override;
  qel_CUtilStr GetDesc() override { return "JSON document"; }
  // The editor's "text" icon, for the item normally and selected.
  void GetIcon(qel_CUtilStr& icon, qel_CUtilStr& selectedIcon) override;
  qel_CUtilPtr<qel_CGuiInterfNode> CreateNode() override;
  // Null until IlkInit gave an environment with an edit area.
  qel_CGuiInterfDep* CreateEdit() override;
  qel_CUtilPtr<qel_CGuiInterfProp> CreateProp() override;
  bool CanCreateNewFile() override { return true; }
  // Writes "{}" and a line end at `path` through the environment.
  void CreateNewFile(const qel_CUtilStr& path) override;
  qel_CUtilStr GetDefaultNewName() override { return "new.json"; }

 private:
  qel_CUtilEye<qel_CGuiInterfEnv> m_Env;
};

#endif
