/*
 * Ends the chain of casts: a query that reaches this base gets null.
 */
#include "util/base/util_rtti.h"

qel_CUtilRttiBase::~qel_CUtilRttiBase() = default;

const char* qel_CUtilRttiBase::RttiTypeName() { return "qel_CUtilRttiBase"; }

void* qel_CUtilRttiBase::RttiCast(const qel_CUtilRttiDesc*) { return nullptr; }
