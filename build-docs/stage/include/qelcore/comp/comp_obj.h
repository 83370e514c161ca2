// qel_CCompObj: the base of every engine component object.
//
// A component object is
// - counted: qel_CUtilPtrBase, its first, non-virtual base; it lives while
//   qel_CUtilPtr references exist and ends in RefCntGotDownToZero;
// - watchable: virtual qel_CUtilEyeBase, shared with every watchable
//   interface a derived class also implements, so all weak references to the
//   object watch one anchor and are cleared together;
// - typed: virtual qel_CUtilRttiBase, the engine's type identity.
//
// Component objects come from the engine's heap hooks (through
// qel_CUtilEyeBase's class-scope allocation functions): `new` throws
// std::bad_alloc when the hook gives no memory, `new (std::nothrow)` answers
// null, and a class aligned above the default gets aligned memory.
//
// Threading: a component object belongs to the thread of its eyes, the
// editor's GUI thread: it may be counted from other threads (the count is
// atomic), but its last reference goes on that thread, since its end clears
// its eyes (util_ptrbase.h, util_eyebase.h; checked in debug builds).
//
// Copying gives a valid, independent object: count 0, no eyes.
#ifndef QEL_COMP_COMP_OBJ_H
#define QEL_COMP_COMP_OBJ_H

#include "comp/comp_api.h"
#include "util/base/util_eyebase.h"
#include "util/base/util_ptrbase.h"
#include "util/base/util_rtti.h"

// Stands for qel_CCompObj; type name "qel_CCompObj".
extern "C" QEL_COMP_API qel_CUtilRttiDesc qel_UtilRttiDesc_qel_CCompObj;

class QEL_COMP_API qel_CCompObj : public qel_CUtilPtrBase,
                                  public virtual qel_CUtilEyeBase,
                                  public virtual qel_CUtilRttiBase {
 public:
  qel_CCompObj();
  // A new object: count 0, no eyes attached, nothing of the source's.
  qel_CCompObj(const qel_CCompObj& other);
  // Assigns the shared virtual bases only when this is the complete object;
  // as the base part of a larger object it leaves them to the derived class.
  qel_CCompObj& operator=(const qel_CCompObj& other);
  ~qel_CCompObj() override;

  // "qel_CCompObj".
  const char* RttiTypeName() override;
  // The object for &qel_UtilRttiDesc_qel_CCompObj; null for anything else.
  void* RttiCast(const qel_CUtilRttiDesc* desc) override;
};

#endif
