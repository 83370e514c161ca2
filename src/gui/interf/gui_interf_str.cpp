#include "gui/interf/gui_interf_str.h"

#include <string>

#include "sys/sys_string.h"
#include "sys/sys_unicode.h"
#include "util/base/util_ownarray.h"

namespace {

constexpr bool kWideIs16 = sizeof(wchar_t) == 2;

// Builds the wxString from a zero-terminated buffer of 16-bit units. With a
// 32-bit wchar_t a valid surrogate pair becomes one character; lone
// surrogates cannot occur here (the conversion replaces them).
wxString WxStrOfUnits(const unsigned short* units, int count) {
  if (kWideIs16) return wxString(reinterpret_cast<const wchar_t*>(units));
  std::wstring wide;
  wide.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count && units[i] != 0; ++i) {
    const unsigned int unit = units[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < count &&
        units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      const unsigned int low = units[++i];
      wide.push_back(static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) +
                                          (low - 0xDC00)));
    } else {
      wide.push_back(static_cast<wchar_t>(unit));
    }
  }
  return wxString(wide);
}

}  // namespace

wxString qel_GuiInterfWxStrOfEngChars(const char* chars) {
  const int len = chars != nullptr ? qel_SysStrlen(chars) : 0;
  const int count = qel_SysUnicodeArray16uOfChar(0, nullptr, len, chars);
  qel_CUtilOwnArray<unsigned short> units;
  units.Alloc(count + 1);
  if (units == nullptr) return wxString();
  qel_SysUnicodeArray16uOfChar(count, units, len, chars);
  units[count] = 0;
  return WxStrOfUnits(units, count);
}

wxString qel_GuiInterfWxStrOfEngStr(const qel_CUtilStr& str) {
  return qel_GuiInterfWxStrOfEngChars(str.GetChars());
}

wxString qel_GuiInterfWxStrOfEngStrBuf(const qel_CUtilStrBuf& buf) {
  return qel_GuiInterfWxStrOfEngChars(buf.GetChars());
}

qel_CUtilStr qel_GuiInterfEngStrOfWxStr(const wxString& str) {
  const wchar_t* wide = str.wc_str();
  const std::size_t wideLen = str.Len();
  // With a 32-bit wchar_t the characters are first handed over as 16-bit
  // units: a character above U+FFFF as its surrogate pair.
  qel_CUtilOwnArray<unsigned short> units16;
  const unsigned short* units = reinterpret_cast<const unsigned short*>(wide);
  int len = 0;
  if (kWideIs16) {
    if (wideLen >= 0x7FFFFFFF) return qel_CUtilStr();
    len = static_cast<int>(wideLen);
  } else {
    std::size_t need = 0;
    for (std::size_t i = 0; i < wideLen; ++i)
      need += static_cast<unsigned int>(wide[i]) > 0xFFFF &&
                      static_cast<unsigned int>(wide[i]) <= 0x10FFFF
                  ? 2
                  : 1;
    if (need >= 0x7FFFFFFF) return qel_CUtilStr();
    units16.Alloc(static_cast<int>(need));
    if (units16 == nullptr) return qel_CUtilStr();
    unsigned short* out = units16;
    for (std::size_t i = 0; i < wideLen; ++i) {
      const unsigned int ch = static_cast<unsigned int>(wide[i]);
      if (ch > 0x10FFFF) {
        *out++ = 0xFFFD;
      } else if (ch > 0xFFFF) {
        *out++ = static_cast<unsigned short>(0xD800 + ((ch - 0x10000) >> 10));
        *out++ = static_cast<unsigned short>(0xDC00 + ((ch - 0x10000) & 0x3FF));
      } else {
        *out++ = static_cast<unsigned short>(ch);
      }
    }
    units = units16;
    len = static_cast<int>(need);
  }
  const int count = qel_SysUnicodeArrayCharOf16u(0, nullptr, len, units);
  qel_CUtilOwnArray<char> bytes;
  bytes.Alloc(count + 1);
  if (bytes == nullptr) return qel_CUtilStr();
  qel_SysUnicodeArrayCharOf16u(count, bytes, len, units);
  bytes[count] = 0;
  return qel_CUtilStr(static_cast<const char*>(bytes));
}
