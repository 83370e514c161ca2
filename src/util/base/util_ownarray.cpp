/*
 * Emits the char instance that the header declares extern.
 */
#include "util/base/util_ownarray.h"

template class qel_CUtilOwnArray<char>;
