// Differential check against ICU with U+FFFD substitution, which follows the
// same policy (one U+FFFD per maximal subpart, one per lone surrogate). The
// input is used both as UTF-8 and as UTF-16LE; any difference aborts.
#include "fuzz_support.h"

#include <unicode/ustring.h>
#include <unicode/utypes.h>

namespace {

qel_fuzz::Units Icu16(const std::string& in) {
  UErrorCode err = U_ZERO_ERROR;
  int32_t len = 0;
  u_strFromUTF8WithSub(nullptr, 0, &len, in.data(), qel_fuzz::Size(in.size()), 0xFFFD,
                       nullptr, &err);
  std::u16string out(static_cast<std::size_t>(len), u'\0');
  err = U_ZERO_ERROR;
  u_strFromUTF8WithSub(&out[0], len, &len, in.data(), qel_fuzz::Size(in.size()), 0xFFFD,
                       nullptr, &err);
  QEL_FUZZ_CHECK(!U_FAILURE(err));
  return qel_fuzz::Units(out.begin(), out.end());
}

std::string Icu8(const qel_fuzz::Units& in) {
  const std::u16string src(in.begin(), in.end());
  UErrorCode err = U_ZERO_ERROR;
  int32_t len = 0;
  u_strToUTF8WithSub(nullptr, 0, &len, src.data(), qel_fuzz::Size(src.size()), 0xFFFD,
                     nullptr, &err);
  std::string out(static_cast<std::size_t>(len), '\0');
  err = U_ZERO_ERROR;
  u_strToUTF8WithSub(&out[0], len, &len, src.data(), qel_fuzz::Size(src.size()), 0xFFFD,
                     nullptr, &err);
  QEL_FUZZ_CHECK(!U_FAILURE(err));
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qel_fuzz;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  QEL_FUZZ_CHECK(To16(bytes) == Icu16(bytes));
  const Units units = UnitsOf(data, size);
  QEL_FUZZ_CHECK(To8(units) == Icu8(units));
  return 0;
}
