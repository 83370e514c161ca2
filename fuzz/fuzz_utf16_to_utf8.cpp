// UTF-16 -> UTF-8 on arbitrary units (the input read as UTF-16LE): the
// count/fill protocol, short fills into exact-size buffers, and well-formed
// output (see fuzz_support.h). Input without lone surrogates must come back
// unchanged.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qel_fuzz;
  const Units in = UnitsOf(data, size);
  const std::string out = To8(in.data(), Size(in.size()));
  if (IsValidUtf16(in)) QEL_FUZZ_CHECK(To16(out) == in);
  return 0;
}
