// qel_CEditorIlkText: the kind of text documents, detected by the file
// name's extension (.txt, .md, .cfg, .ini, .json, .xml, .csv, .log).
// The module "text" (text.so) offers it, as a general kind: kinds of one
// format (specific) are asked first, so a .json kind wins over it.
//
// Node: the shared tree node. Editing view: the toolkit's styled text
// control (line numbers, colouring by extension) holding the file's bytes
// as they are; every change reaches the shared chunk (the file's owner
// turns dirty and the tree shows the file in bold); File > Save writes it
// back. Bytes that are not UTF-8 text are shown read-only with a note, and
// a document nobody edited is never written from the control. A document
// with a line over 1 MiB is shown at once in rows as wide as the window,
// read-only, with a note (editor_text_rows.h). Undo is the editor's: the
// view's undo keys ask the environment, and an undone change is shown in
// place, the caret and scrolling kept. The caret's line is highlighted.
// The view answers the editor's find, replace and go-to-line events
// (editor_find.h, editor_text_find.h): a replace all is one undo step, and
// a read-only document refuses a replace with the reason.
// Panel: path, kind, size, unsaved changes and the number of lines.
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_ILK_TEXT_H
#define QEL_EXAMPLES_EDITOR_EDITOR_ILK_TEXT_H

#include "editor_view.h"
#include "gui/interf/gui_interf_env.h"
#include "gui/interf/gui_interf_ilk.h"
#include "util/base/util_eye.h"

class qel_CEditorIlkText : public qel_CGuiInterfIlk {
 public:
  void IlkInit(qel_CGuiInterfEnv* env, qel_CUtilSnkChunk* chunk) override;
  qel_CUtilPtr<qel_CGuiInterfIlk> DetectByPath(const qel_CUtilStr& path) override;
  // A file no kind knows by its name, whose bytes are UTF-8 text without
  // zero bytes (an empty one too), is text: it opens, rather than
  // showing an item nothing can open.
  qel_CUtilPtr<qel_CGuiInterfIlk> DetectByChunk(qel_CUtilSnkChunk* chunk) override;
  qel_CUtilStr GetDesc() override { return "Text document"; }
  void GetIcon(qel_CUtilStr& icon, qel_CUtilStr& selectedIcon) override;
  qel_CUtilPtr<qel_CGuiInterfNode> CreateNode() override;
  qel_CGuiInterfDep* CreateEdit() override;
  qel_CUtilPtr<qel_CGuiInterfProp> CreateProp() override;
  bool CanCreateNewFile() override { return true; }
  // Writes an empty document at `path`.
  void CreateNewFile(const qel_CUtilStr& path) override;
  qel_CUtilStr GetDefaultNewName() override { return "new.txt"; }

 private:
  qel_CUtilEye<qel_CGuiInterfEnv> m_Env;
  int m_FirstCmd = -1;
  qel_CUtilPtr<qel_CEditorNodeKind> m_NodeKind;
};

#endif
