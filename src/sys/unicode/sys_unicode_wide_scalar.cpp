// The widening, one character at a time: the portable build's kernel and
// the reference every vector path must agree with (sys_unicode_wide.h).
#include "sys/unicode/sys_unicode_wide_impl.h"

namespace qel_sys_unicode {
namespace {

size_t WidenScalar(const Unit* units, size_t n, wchar_t* out) {
  size_t i = 0;
  size_t o = 0;
  while (i < n) i += WidenOne(units + i, n - i, out + o++);
  return o;
}

}  // namespace

const Wide kWideScalar = {WidenScalar};

}  // namespace qel_sys_unicode
