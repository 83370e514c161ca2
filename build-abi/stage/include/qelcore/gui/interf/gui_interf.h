// Umbrella header: every public class of qelcore_gui_interf and of the
// engine layer it uses.
#ifndef QEL_GUI_INTERF_GUI_INTERF_H
#define QEL_GUI_INTERF_GUI_INTERF_H

#include "comp/comp_obj.h"
#include "sys/sys_assert.h"
#include "sys/sys_heap.h"
#include "sys/sys_string.h"
#include "sys/sys_unicode.h"
#include "sys/sys_versioncheck.h"
#include "util/base/util_allocator.h"
#include "util/base/util_array.h"
#include "util/base/util_eye.h"
#include "util/base/util_eyebase.h"
#include "util/base/util_ownarray.h"
#include "util/base/util_ptr.h"
#include "util/base/util_ptrarray.h"
#include "util/base/util_ptrbase.h"
#include "util/base/util_rtti.h"
#include "util/base/util_set.h"
#include "util/base/util_snk.h"
#include "util/base/util_str.h"

#include "gui/interf/gui_interf_data.h"
#include "gui/interf/gui_interf_dep.h"
#include "gui/interf/gui_interf_dllinit.h"
#include "gui/interf/gui_interf_env.h"
#include "gui/interf/gui_interf_ilk.h"
#include "gui/interf/gui_interf_module.h"
#include "gui/interf/gui_interf_node.h"
#include "gui/interf/gui_interf_own.h"
#include "gui/interf/gui_interf_prop.h"
#include "gui/interf/gui_interf_str.h"
#include "gui/interf/gui_interf_tree.h"

#endif
