// qel_CEditorDetect: the editor's detection, in the order every host of
// modules uses (qel_CGuiModHostDetect), with each kind asked under the
// modules' guard. A kind of a failed module claims nothing, nor does one
// whose detection throws or answers with a failed module's kind; a clash
// is also printed as a warning.
//
// Threading: the GUI thread. The environment owns it and outlives it.
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_DETECT_H
#define QEL_EXAMPLES_EDITOR_EDITOR_DETECT_H

#include <string>

#include "gui/modhost/gui_modhost_detect.h"

class qel_CEditorEnv;

class qel_CEditorDetect : public qel_CGuiModHostDetect {
 public:
  explicit qel_CEditorDetect(qel_CEditorEnv& env) : m_Env(env) {}

 protected:
  qel_CUtilPtr<qel_CGuiInterfIlk> AskPath(qel_CGuiInterfIlk* ilk,
                                          const std::string& path) override;
  qel_CUtilPtr<qel_CGuiInterfIlk> AskChunk(qel_CGuiInterfIlk* ilk,
                                           qel_CUtilSnkChunk* chunk) override;
  bool Describe(qel_CGuiInterfIlk* ilk, std::string& desc) override;
  void OnClash(const std::string& line) override;

 private:
  qel_CEditorEnv& m_Env;
};

#endif
