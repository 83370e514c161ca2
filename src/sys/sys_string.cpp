/*
 * Measures C strings for callers that keep lengths in int.
 */
#include "sys/sys_string.h"

#include <climits>
#include <cstring>

extern "C" int qel_SysStrlen(const char* chars) {
  if (chars == nullptr) return 0;
  const std::size_t len = std::strlen(chars);
  // Compared before narrowing, since a larger length could turn negative as int.
  return len > static_cast<std::size_t>(INT_MAX) ? INT_MAX
                                                 : static_cast<int>(len);
}
