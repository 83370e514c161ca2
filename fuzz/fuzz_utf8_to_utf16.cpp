// UTF-8 -> UTF-16 on arbitrary bytes: the count/fill protocol, short fills
// into exact-size buffers, and well-formed output (see fuzz_support.h).
// Valid input must come back unchanged.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qel_fuzz;
  const std::string in(reinterpret_cast<const char*>(data), size);
  const Units out = To16(in.data(), Size(in.size()));
  if (IsValidUtf8(in)) QEL_FUZZ_CHECK(To8(out) == in);
  return 0;
}
