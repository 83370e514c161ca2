// Internal: the copy and assignment rules shared by the library's classes.
//
// The virtual bases (qel_CUtilEyeBase, and for component objects
// qel_CUtilRttiBase) are shared by every base part of an object, so an
// assignment must assign them exactly once: the operator of the object's own
// class does it, and the operators of its bases, run for base parts, skip it.
#ifndef QEL_GUI_INTERF_GUI_INTERF_OBJMODEL_H
#define QEL_GUI_INTERF_GUI_INTERF_OBJMODEL_H

#include <typeinfo>

#include "util/base/util_eyebase.h"
#include "util/base/util_rtti.h"

// Whether `self` is a complete object of class C, not the base part of an
// object of a class derived from C.
template <class C>
inline bool qel_GuiInterfIsComplete(const C* self) {
  return typeid(*self) == typeid(C);
}

// Assignment of a watchable interface's shared base.
template <class C>
inline void qel_GuiInterfAssignWatchable(C* self, const C& other) {
  if (qel_GuiInterfIsComplete(self))
    self->qel_CUtilEyeBase::operator=(other);
}

// Assignment of a component object's shared bases.
template <class C>
inline void qel_GuiInterfAssignComponent(C* self, const C& other) {
  if (qel_GuiInterfIsComplete(self)) {
    self->qel_CUtilEyeBase::operator=(other);
    self->qel_CUtilRttiBase::operator=(other);
  }
}

#endif
