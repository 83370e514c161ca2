// The engine's run-time type identity: qel_CUtilRttiDesc and
// qel_CUtilRttiBase.
//
// Each typed class has one descriptor, a global qel_CUtilRttiDesc whose
// address stands for the class. Asking an object RttiCast(&desc) answers the
// object's address as a pointer to that class (to be converted back with
// static_cast from void*), or null when the object is not of that class. A
// class answers its own descriptor and hands any other to its base class's
// RttiCast, so a query costs one address comparison per class level and no
// string work. Type names are static strings, never allocated or copied.
#ifndef QEL_UTIL_BASE_UTIL_RTTI_H
#define QEL_UTIL_BASE_UTIL_RTTI_H

#include "util/base/util_api.h"

// Identifies a type by its address; the field names the type for people.
struct qel_CUtilRttiDesc {
  // The type's name, a static string.
  const char* m_TypeName;
};

class QEL_UTIL_API qel_CUtilRttiBase {
 public:
  qel_CUtilRttiBase() noexcept = default;
  // The base holds no state: copying and assigning change nothing.
  qel_CUtilRttiBase(const qel_CUtilRttiBase&) noexcept = default;
  // Leaves the object as it was (no state to assign).
  qel_CUtilRttiBase& operator=(const qel_CUtilRttiBase&) noexcept = default;
  virtual ~qel_CUtilRttiBase();

  // The name of the object's class: a static string, the same pointer on
  // every call and for every object of the class. The base answers
  // "qel_CUtilRttiBase".
  virtual const char* RttiTypeName();
  // The object as the class that `desc` stands for, or null. The base knows
  // no class and answers null, for null too.
  virtual void* RttiCast(const qel_CUtilRttiDesc* desc);
};

#endif
