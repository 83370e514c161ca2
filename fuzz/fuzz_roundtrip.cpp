// Round trips. Valid text survives both ways; the output of converting
// arbitrary input is well-formed and therefore converts back stably:
// utf8 -> utf16 -> utf8 -> utf16 gives the first utf16 again, and
// utf16 -> utf8 -> utf16 -> utf8 the first utf8. The input is used both as
// UTF-8 and as UTF-16LE.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qel_fuzz;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const Units a = To16(bytes);
  const std::string b = To8(a);
  QEL_FUZZ_CHECK(To16(b) == a);
  if (IsValidUtf8(bytes)) QEL_FUZZ_CHECK(b == bytes);

  const Units units = UnitsOf(data, size);
  const std::string c = To8(units);
  const Units d = To16(c);
  QEL_FUZZ_CHECK(To8(d) == c);
  if (IsValidUtf16(units)) QEL_FUZZ_CHECK(d == units);
  return 0;
}
