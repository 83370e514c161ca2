// The narrowing, one character at a time: the portable build's kernel and
// the reference every vector path must agree with (sys_unicode_narrow.h).
#include "sys/unicode/sys_unicode_narrow_impl.h"

namespace qel_sys_unicode {
namespace {

size_t NarrowScalar(const wchar_t* wide, size_t n, Unit* out) {
  size_t o = 0;
  for (size_t i = 0; i < n; ++i) o += NarrowOne(static_cast<uint32_t>(wide[i]), out + o);
  return o;
}

size_t NarrowUntilPairScalar(const wchar_t* wide, size_t n, Unit* out) {
  return NarrowUntilPairTail(wide, 0, n, out);
}

}  // namespace

const Narrow kNarrowScalar = {UnitsOfWideTail, NarrowScalar, NarrowUntilPairScalar};

}  // namespace qel_sys_unicode
