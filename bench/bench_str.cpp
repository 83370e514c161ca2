// The string bridge against what a wxWidgets user writes instead.
//
// Engine text -> wxString:
//   ours      qel_GuiInterfWxStrOfEngChars(chars)
//   fromutf8  wxString::FromUTF8(chars)  (zero-terminated, as ours reads it)
//   icu       u_strFromUTF8WithSub to UTF-16, u_strToUTF32WithSub to the
//             32-bit wchar_t, then wxString(wide, n); both buffers are kept
//             between calls (an advantage the bridge does not take)
//   memcpy    the same bytes copied into a ready buffer: the floor of any
//             copy
//   wide      wxString(wide, n) from a ready wchar_t buffer: the floor of any
//             bridge that hands a wxString back
// wxString -> engine text:
//   ours      qel_GuiInterfEngStrOfWxStr(s)  (a qel_CUtilStr, which owns its
//             bytes)
//   utf8str   std::string(b.data(), b.length()) of b = s.utf8_str(): what a
//             user writes to keep the text
//   utf8len   s.utf8_str().length() only: the conversion without the copy
//   icu       u_strFromUTF32WithSub to UTF-16 and u_strToUTF8WithSub into
//             buffers kept between calls, then std::string(bytes, n) to keep
//             the text, as the utf8str peer does
// Texts (bench_text.h): ASCII, the synthetic mixed cycle, and sentences of
// real languages. Sizes are UTF-8 bytes: bytes/second count those bytes in
// both directions.
#include <benchmark/benchmark.h>
#include <unicode/ustring.h>
#include <wx/string.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench_text.h"
#include "gui/interf/gui_interf_str.h"
#include "util/base/util_ownarray.h"

namespace {

const std::size_t kSizes[] = {16, 256, 65536};

void SetBytes(benchmark::State& state, std::size_t bytes) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(bytes));
}

void TextToWxOurs(benchmark::State& state, std::string text) {
  const char* chars = text.c_str();
  for (auto _ : state) {
    wxString s = qel_GuiInterfWxStrOfEngChars(chars);
    benchmark::DoNotOptimize(s);
  }
  SetBytes(state, text.size());
}

void TextToWxFromUtf8(benchmark::State& state, std::string text) {
  const char* chars = text.c_str();
  for (auto _ : state) {
    wxString s = wxString::FromUTF8(chars);
    benchmark::DoNotOptimize(s);
  }
  SetBytes(state, text.size());
}

void TextToWxIcu(benchmark::State& state, std::string text) {
  static_assert(sizeof(wchar_t) == sizeof(UChar32), "32-bit wchar_t");
  const char* chars = text.c_str();
  std::vector<UChar> u16(text.size() + 1);
  std::vector<UChar32> u32(text.size() + 1);
  for (auto _ : state) {
    UErrorCode err = U_ZERO_ERROR;
    int32_t n16 = 0;
    u_strFromUTF8WithSub(u16.data(), static_cast<int32_t>(u16.size()), &n16,
                         chars, -1, 0xFFFD, nullptr, &err);
    int32_t n32 = 0;
    u_strToUTF32WithSub(u32.data(), static_cast<int32_t>(u32.size()), &n32,
                        u16.data(), n16, 0xFFFD, nullptr, &err);
    wxString s(reinterpret_cast<const wchar_t*>(u32.data()),
               static_cast<std::size_t>(n32));
    benchmark::DoNotOptimize(s);
  }
  SetBytes(state, text.size());
}

void TextToWxMemcpy(benchmark::State& state, std::string text) {
  std::vector<char> dst(text.size() + 1);
  for (auto _ : state) {
    std::memcpy(dst.data(), text.c_str(), text.size() + 1);
    benchmark::ClobberMemory();
  }
  SetBytes(state, text.size());
}

void TextToWxWide(benchmark::State& state, std::string text) {
  const wxString ready = wxString::FromUTF8(text.c_str());
  const std::wstring wide = ready.ToStdWstring();
  for (auto _ : state) {
    wxString s(wide.data(), wide.size());
    benchmark::DoNotOptimize(s);
  }
  SetBytes(state, text.size());
}

void TextToWxOutCpy(benchmark::State& state, std::string text) {
  const std::wstring wide = wxString::FromUTF8(text.c_str()).ToStdWstring();
  std::vector<wchar_t> dst(wide.size() + 1);
  for (auto _ : state) {
    std::memcpy(dst.data(), wide.data(), wide.size() * sizeof(wchar_t));
    benchmark::ClobberMemory();
  }
  SetBytes(state, text.size());
}

void TextToWxFloor(benchmark::State& state, std::string text) {
  const std::wstring wide = wxString::FromUTF8(text.c_str()).ToStdWstring();
  int units = 0;
  for (wchar_t c : wide) units += static_cast<unsigned int>(c) > 0xFFFFu ? 2 : 1;
  for (auto _ : state) {
    qel_CUtilOwnArray<unsigned short> block;
    block.Alloc(units + 1);
    benchmark::DoNotOptimize(static_cast<unsigned short*>(block));
    wxString s(wide.data(), wide.size());
    benchmark::DoNotOptimize(s);
  }
  SetBytes(state, text.size());
}

void WxToTextOurs(benchmark::State& state, std::string text) {
  const wxString s = wxString::FromUTF8(text.c_str());
  for (auto _ : state) {
    qel_CUtilStr r = qel_GuiInterfEngStrOfWxStr(s);
    benchmark::DoNotOptimize(r.GetChars());
  }
  SetBytes(state, text.size());
}

void WxToTextUtf8Str(benchmark::State& state, std::string text) {
  const wxString s = wxString::FromUTF8(text.c_str());
  for (auto _ : state) {
    const wxScopedCharBuffer b = s.utf8_str();
    std::string r(b.data(), b.length());
    benchmark::DoNotOptimize(r.data());
  }
  SetBytes(state, text.size());
}

void WxToTextUtf8Len(benchmark::State& state, std::string text) {
  const wxString s = wxString::FromUTF8(text.c_str());
  for (auto _ : state) {
    std::size_t len = s.utf8_str().length();
    benchmark::DoNotOptimize(len);
  }
  SetBytes(state, text.size());
}

void WxToTextIcu(benchmark::State& state, std::string text) {
  static_assert(sizeof(wchar_t) == sizeof(UChar32), "32-bit wchar_t");
  const wxString s = wxString::FromUTF8(text.c_str());
  std::vector<UChar> u16(2 * text.size() + 1);
  std::vector<char> u8(text.size() + 1);
  for (auto _ : state) {
    UErrorCode err = U_ZERO_ERROR;
    int32_t n16 = 0;
    u_strFromUTF32WithSub(u16.data(), static_cast<int32_t>(u16.size()), &n16,
                          reinterpret_cast<const UChar32*>(s.wc_str()),
                          static_cast<int32_t>(s.length()), 0xFFFD, nullptr, &err);
    int32_t n8 = 0;
    u_strToUTF8WithSub(u8.data(), static_cast<int32_t>(u8.size()), &n8, u16.data(),
                       n16, 0xFFFD, nullptr, &err);
    std::string r(u8.data(), static_cast<std::size_t>(n8));
    benchmark::DoNotOptimize(r.data());
  }
  SetBytes(state, text.size());
}

void WxToTextOutCpy(benchmark::State& state, std::string text) {
  std::vector<char> dst(text.size() + 1);
  for (auto _ : state) {
    std::memcpy(dst.data(), text.data(), text.size());
    benchmark::ClobberMemory();
  }
  SetBytes(state, text.size());
}

void WxToTextFloor(benchmark::State& state, std::string text) {
  const int bytes = static_cast<int>(text.size());
  for (auto _ : state) {
    qel_CUtilOwnArray<char> block;
    block.Alloc(bytes + 1);
    benchmark::DoNotOptimize(static_cast<char*>(block));
    qel_CUtilStr r(text.c_str());
    benchmark::DoNotOptimize(r.GetChars());
  }
  SetBytes(state, text.size());
}

using Fn = void (*)(benchmark::State&, std::string);

bool Register() {
  struct Entry {
    const char* name;
    Fn fn;
  };
  const Entry entries[] = {
      {"TextToWx/ours", TextToWxOurs},     {"TextToWx/fromutf8", TextToWxFromUtf8},
      {"TextToWx/icu", TextToWxIcu},       {"TextToWx/memcpy", TextToWxMemcpy},
      {"TextToWx/wide", TextToWxWide},     {"TextToWx/outcpy", TextToWxOutCpy},
      {"TextToWx/floor", TextToWxFloor},   {"WxToText/ours", WxToTextOurs},
      {"WxToText/utf8str", WxToTextUtf8Str}, {"WxToText/utf8len", WxToTextUtf8Len},
      {"WxToText/icu", WxToTextIcu},       {"WxToText/outcpy", WxToTextOutCpy},
      {"WxToText/floor", WxToTextFloor},
  };
  for (const Entry& e : entries)
    for (const char* kind : qel_BenchTextKinds)
      for (std::size_t size : kSizes) {
        const std::string name =
            std::string(e.name) + "/" + kind + "/" + std::to_string(size);
        benchmark::RegisterBenchmark(name.c_str(), e.fn,
                                     qel_BenchText(kind, size));
      }
  return true;
}

const bool g_Registered = Register();

}  // namespace
