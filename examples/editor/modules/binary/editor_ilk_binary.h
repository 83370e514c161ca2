// qel_CEditorIlkBinary: the kind of binary chunks, detected by their bytes:
// a chunk whose first 8 KiB hold a zero byte or are not UTF-8 text is
// binary, whatever its file name.
// The module "binary" (binary.so) offers it, as a fallback: every kind of
// another level is asked first.
//
// Node: the shared tree node. Editing view: a read-only hex dump (offset,
// 16 bytes, their printable characters), drawn row by row for the rows on
// screen only, so a large chunk opens at once. Panel: path, kind, size,
// unsaved changes, the first four bytes and the number of zero bytes.
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_ILK_BINARY_H
#define QEL_EXAMPLES_EDITOR_EDITOR_ILK_BINARY_H

#include <string>

#include "editor_view.h"
#include "gui/interf/gui_interf_env.h"
#include "gui/interf/gui_interf_ilk.h"
#include "util/base/util_eye.h"

class qel_CEditorIlkBinary : public qel_CGuiInterfIlk {
 public:
  void IlkInit(qel_CGuiInterfEnv* env, qel_CUtilSnkChunk* chunk) override;
  qel_CUtilPtr<qel_CGuiInterfIlk> DetectByChunk(qel_CUtilSnkChunk* chunk) override;
  qel_CUtilStr GetDesc() override { return "Binary chunk"; }
  void GetIcon(qel_CUtilStr& icon, qel_CUtilStr& selectedIcon) override;
  qel_CUtilPtr<qel_CGuiInterfNode> CreateNode() override;
  qel_CGuiInterfDep* CreateEdit() override;
  qel_CUtilPtr<qel_CGuiInterfProp> CreateProp() override;

  // The hex dump of `size` bytes at `data`: one line per 16 bytes, each
  // "OOOOOOOO  hh hh ...  |chars|" and a line break.
  static std::string HexDump(const unsigned char* data, int size);

 private:
  qel_CUtilEye<qel_CGuiInterfEnv> m_Env;
  int m_FirstCmd = -1;
  qel_CUtilPtr<qel_CEditorNodeKind> m_NodeKind;
};

#endif
