/*
 * Gives component objects their copying and type identity: derived RttiCast overrides fall back on
 * the one here, which answers null for a descriptor it does not know.
 */
#include "comp/comp_obj.h"

#include <typeinfo>

namespace {
const char kTypeName[] = "qel_CCompObj";
}

qel_CUtilRttiDesc qel_UtilRttiDesc_qel_CCompObj = {kTypeName};

qel_CCompObj::qel_CCompObj() = default;

qel_CCompObj::qel_CCompObj(const qel_CCompObj& other)
    : qel_CUtilEyeBase(other), qel_CUtilRttiBase(other),
      qel_CUtilPtrBase(other) {}

qel_CCompObj& qel_CCompObj::operator=(const qel_CCompObj& other) {
  // typeid gives the dynamic type, so for a qel_CGuiInterfDataStr this is false and only
  // qel_CUtilPtrBase is assigned.
  if (typeid(*this) == typeid(qel_CCompObj)) {
    qel_CUtilEyeBase::operator=(other);
    qel_CUtilRttiBase::operator=(other);
  }
  qel_CUtilPtrBase::operator=(other);
  return *this;
}

qel_CCompObj::~qel_CCompObj() = default;

const char* qel_CCompObj::RttiTypeName() { return kTypeName; }

void* qel_CCompObj::RttiCast(const qel_CUtilRttiDesc* desc) {
  return desc == &qel_UtilRttiDesc_qel_CCompObj ? this : nullptr;
}
