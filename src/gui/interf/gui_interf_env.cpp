/*
 * Holds the environment's constructors, assignment and destructor; the class has no data of its
 * own, so copying concerns only its base.
 */
#include "gui/interf/gui_interf_env.h"

#include "gui/interf/gui_interf_objmodel.h"

qel_CGuiInterfEnv::qel_CGuiInterfEnv() = default;

qel_CGuiInterfEnv::qel_CGuiInterfEnv(const qel_CGuiInterfEnv& other)
    : qel_CUtilEyeBase(other) {}

qel_CGuiInterfEnv& qel_CGuiInterfEnv::operator=(const qel_CGuiInterfEnv& other) {
  qel_GuiInterfAssignWatchable(this, other);
  return *this;
}

qel_CGuiInterfEnv::~qel_CGuiInterfEnv() = default;
