/*
 * A count reaching zero runs delete this, so counted objects come from new.
 */
#include "util/base/util_ptrbase.h"

qel_CUtilPtrBase::~qel_CUtilPtrBase() = default;

void qel_CUtilPtrBase::RefCntGotDownToZero() { delete this; }
