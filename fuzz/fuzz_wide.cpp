// The wide side (16-bit units <-> 32-bit wchar_t) of the path under test
// against the scalar kernel, on the input read as units and as characters:
// the same results, written into buffers of exactly their size (so
// AddressSanitizer sees any read or write past them).
#include <algorithm>

#include "fuzz_support.h"
#include "sys/unicode/sys_unicode_narrow.h"
#include "sys/unicode/sys_unicode_wide.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qel_fuzz;
  static_assert(sizeof(wchar_t) == 4, "the wide side exists for a 32-bit wchar_t");
  const qel_sys_unicode::Wide& ref = qel_sys_unicode::kWideScalar;
  const qel_sys_unicode::Narrow& refNarrow = qel_sys_unicode::kNarrowScalar;

  const Units units = UnitsOf(data, size);
  const std::size_t n16 = units.size();
  std::unique_ptr<wchar_t[]> got(new wchar_t[n16 == 0 ? 1 : n16]);
  std::unique_ptr<wchar_t[]> want(new wchar_t[n16 == 0 ? 1 : n16]);
  const std::size_t chars = qel_SysUnicodeWidenUnits(units.data(), n16, got.get());
  QEL_FUZZ_CHECK(chars == ref.widen(units.data(), n16, want.get()));
  QEL_FUZZ_CHECK(std::memcmp(got.get(), want.get(), chars * sizeof(wchar_t)) == 0);

  const std::size_t n32 = size / 4;
  std::unique_ptr<wchar_t[]> wide(new wchar_t[n32 == 0 ? 1 : n32]);
  if (n32 != 0) std::memcpy(wide.get(), data, n32 * 4);
  const std::size_t need = qel_SysUnicodeUnitsOfWide(wide.get(), n32);
  QEL_FUZZ_CHECK(need == refNarrow.unitsOfWide(wide.get(), n32));
  Units out(need);
  Units expected(need);
  QEL_FUZZ_CHECK(qel_SysUnicodeNarrowWide(wide.get(), n32, out.data()) == need);
  QEL_FUZZ_CHECK(refNarrow.narrow(wide.get(), n32, expected.data()) == need);
  QEL_FUZZ_CHECK(out == expected);
  // Up to the first character that takes two units: those units, one each.
  Units single(n32 == 0 ? 1 : n32);
  const std::size_t first = qel_SysUnicodeNarrowUntilPair(wide.get(), n32, single.data());
  QEL_FUZZ_CHECK(first == refNarrow.narrowUntilPair(wide.get(), n32, expected.data()));
  QEL_FUZZ_CHECK(first <= n32 && refNarrow.unitsOfWide(wide.get(), first) == first);
  QEL_FUZZ_CHECK(first == n32 || refNarrow.unitsOfWide(wide.get() + first, 1) == 2);
  QEL_FUZZ_CHECK(std::equal(single.begin(), single.begin() + static_cast<std::ptrdiff_t>(first),
                            expected.begin()));
  return 0;
}
