// The chooser's first choice: the path QEL_SYS_UNICODE_PATH names when this
// machine runs it, else the widest path it runs (no name, an unknown name,
// or a path the CPU cannot run). Run once per value of the variable: the
// choice is made once per process, at the first conversion.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "sys/sys_unicode.h"
#include "sys/unicode/sys_unicode_dispatch.h"

namespace {

const qel_ESysUnicodePath kAllPaths[] = {qel_ESysUnicodePath::Scalar, qel_ESysUnicodePath::Sse2,
                                         qel_ESysUnicodePath::Avx2, qel_ESysUnicodePath::Avx512};

TEST(SysUnicodeChoose, FirstConversionTakesTheNamedPathOrTheWidest) {
  // The first conversion of the process makes the choice.
  unsigned short units[4] = {};
  ASSERT_EQ(qel_SysUnicodeArray16uOfChar(4, units, 3, "abc"), 3);
  qel_ESysUnicodePath widest = qel_ESysUnicodePath::Scalar;
  for (qel_ESysUnicodePath path : kAllPaths) {
    if (qel_SysUnicodePathAvailable(path)) widest = path;
  }
  qel_ESysUnicodePath expected = widest;
  const char* name = std::getenv("QEL_SYS_UNICODE_PATH");
  for (qel_ESysUnicodePath path : kAllPaths) {
    if (name != nullptr && std::strcmp(name, qel_SysUnicodePathName(path)) == 0 &&
        qel_SysUnicodePathAvailable(path)) {
      expected = path;
    }
  }
  EXPECT_EQ(std::string(qel_SysUnicodePathName(qel_SysUnicodeActivePath())),
            qel_SysUnicodePathName(expected))
      << "QEL_SYS_UNICODE_PATH=" << (name != nullptr ? name : "(unset)");
}

}  // namespace
