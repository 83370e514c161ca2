// qel_CGuiInterfResource: one file a module carries inside itself, and the
// helpers that find it and hand its bytes to an environment.
//
// qelcore_add_module(<name> SOURCES ... RESOURCES icon.png data/table.txt)
// compiles the listed files into the module as constant arrays, so the
// module needs no file beside it and its resources come and go with its
// code. Each is named by its path relative to the module's source folder
// ("icon.png", "data/table.txt"); a file outside that folder by its file
// name alone.
//
// Everything here is inline and reads the module's own table, a hidden
// symbol of the module: nothing is exported, and two loaded modules never
// see each other's resources. Code that is built without the table (a
// module that lists no RESOURCES, a test that compiles a module's sources
// into its own executable) finds none: the look-ups answer null and 0.
//
// Icons: an environment's EnvRegisterIcon takes a data URI
// ("data:[<media type>][;base64],<bytes>", RFC 2397) in place of a project
// path, so a kind registers its icons in IlkInit, before any project is
// open:
//
//   void IlkInit(qel_CGuiInterfEnv* env, qel_CUtilSnkChunk*) override {
//     qel_GuiInterfRegisterIconResource(env, "image", "icons/image.png");
//   }
//
// Lifetime: the bytes are constant data of the module, valid while it is
// loaded; copy what must outlive it (an environment copies an icon's
// pixels when it registers it).
//
// Threading: read-only data; any thread.
#ifndef QEL_GUI_INTERF_GUI_INTERF_RESOURCE_H
#define QEL_GUI_INTERF_GUI_INTERF_RESOURCE_H

#include <cstddef>
#include <cstring>
#include <string>

#include "gui/interf/gui_interf_env.h"

// One embedded file: its name, its bytes and their count. The bytes are
// followed by one zero byte that `size` does not count, so a text
// resource may be read as a zero-terminated string.
struct qel_CGuiInterfResource {
  const char* name;            // path relative to the module's source folder
  const unsigned char* data;   // the bytes, constant data of the module
  std::size_t size;            // number of bytes, the final zero not counted
};

// How the module's table is declared: hidden (never exported) and, where
// the compiler allows it, weak, so that code built without a table finds
// none instead of failing to link.
#if defined(__GNUC__) || defined(__clang__)
#  define QEL_GUI_INTERF_RESOURCE_TABLE_ATTR \
     __attribute__((weak, visibility("hidden")))
#else
#  define QEL_GUI_INTERF_RESOURCE_TABLE_ATTR
#endif

extern "C" {
// The module's table, written by qelcore_add_module: one entry per
// resource in the order listed, then an entry whose name is null.
extern QEL_GUI_INTERF_RESOURCE_TABLE_ATTR const qel_CGuiInterfResource
    qel_GuiInterfModuleResources[];
}

// The number of resources the module carries; 0 without a table.
inline int qel_GuiInterfResourceCnt() {
  const qel_CGuiInterfResource* table = qel_GuiInterfModuleResources;
  int cnt = 0;
  if (table != nullptr)
    while (table[cnt].name != nullptr) ++cnt;
  return cnt;
}

// Resource `idx` in the order listed, borrowed; null out of range.
inline const qel_CGuiInterfResource* qel_GuiInterfResourceAt(int idx) {
  return idx >= 0 && idx < qel_GuiInterfResourceCnt()
             ? &qel_GuiInterfModuleResources[idx]
             : nullptr;
}

// The resource named `name` (exactly as listed, '/'-separated), borrowed;
// null when the module carries none of that name or `name` is null.
inline const qel_CGuiInterfResource* qel_GuiInterfResourceFind(
    const char* name) {
  if (name == nullptr) return nullptr;
  const int cnt = qel_GuiInterfResourceCnt();
  for (int i = 0; i < cnt; ++i)
    if (std::strcmp(qel_GuiInterfModuleResources[i].name, name) == 0)
      return &qel_GuiInterfModuleResources[i];
  return nullptr;
}

// A data URI holding `size` bytes at `data` in base64:
// "data:<mediaType>;base64,<bytes>". `mediaType` may be empty or null (the
// reader guesses from the bytes, as an image loader does); null `data` with
// a positive size gives an empty URI.
inline std::string qel_GuiInterfDataUriOf(const void* data, std::size_t size,
                                          const char* mediaType = "") {
  static const char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  if (data == nullptr && size > 0) return std::string();
  const auto* in = static_cast<const unsigned char*>(data);
  std::string uri = "data:";
  if (mediaType != nullptr) uri += mediaType;
  uri += ";base64,";
  uri.reserve(uri.size() + (size + 2) / 3 * 4);
  for (std::size_t at = 0; at < size; at += 3) {
    const std::size_t left = size - at;
    const unsigned long group =
        (static_cast<unsigned long>(in[at]) << 16) |
        (left > 1 ? static_cast<unsigned long>(in[at + 1]) << 8 : 0UL) |
        (left > 2 ? static_cast<unsigned long>(in[at + 2]) : 0UL);
    uri += kDigits[(group >> 18) & 63];
    uri += kDigits[(group >> 12) & 63];
    uri += left > 1 ? kDigits[(group >> 6) & 63] : '=';
    uri += left > 2 ? kDigits[group & 63] : '=';
  }
  return uri;
}

// Whether `text` is a data URI: "data:", a media type without ',', then
// ','. A project path is never read as one unless it starts so.
inline bool qel_GuiInterfIsDataUri(const char* text) {
  return text != nullptr && std::strncmp(text, "data:", 5) == 0 &&
         std::strchr(text + 5, ',') != nullptr;
}

// The bytes a data URI carries: base64 after ";base64,", else the text
// after ',' with %XX escapes decoded. False, with `bytes` empty, when
// `uri` is not a data URI or its base64 or escapes are damaged; an empty
// payload is a valid, empty result.
inline bool qel_GuiInterfBytesOfDataUri(const char* uri, std::string& bytes) {
  bytes.clear();
  if (!qel_GuiInterfIsDataUri(uri)) return false;
  const char* comma = std::strchr(uri + 5, ',');
  const std::string head(uri + 5, static_cast<std::size_t>(comma - uri - 5));
  const char* at = comma + 1;
  const auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+' || c == '-') return 62;
    if (c == '/' || c == '_') return 63;
    return -1;
  };
  const std::size_t tag = head.size() >= 7 ? head.size() - 7 : 0;
  if (head.size() >= 7 && head.compare(tag, 7, ";base64") == 0) {
    unsigned long group = 0;
    int bits = 0;
    std::size_t pads = 0;
    for (; *at != '\0'; ++at) {
      if (*at == '=') {
        ++pads;
        continue;
      }
      const int v = value(*at);
      if (v < 0 || pads > 0) {  // a stray character, or data after padding
        bytes.clear();
        return false;
      }
      group = ((group << 6) | static_cast<unsigned long>(v)) & 0xffffffUL;
      bits += 6;
      if (bits >= 8) {
        bits -= 8;
        bytes += static_cast<char>((group >> bits) & 0xffUL);
      }
    }
    // Leftover bits are padding of the last group: at most 4, and the
    // number of '=' never more than two.
    if (pads > 2 || bits > 4) {
      bytes.clear();
      return false;
    }
    return true;
  }
  const auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  for (; *at != '\0'; ++at) {
    if (*at != '%') {
      bytes += *at;
      continue;
    }
    const int hi = at[1] != '\0' ? hex(at[1]) : -1;
    const int lo = hi >= 0 && at[2] != '\0' ? hex(at[2]) : -1;
    if (lo < 0) {
      bytes.clear();
      return false;
    }
    bytes += static_cast<char>(hi * 16 + lo);
    at += 2;
  }
  return true;
}

// Registers the module's resource `resource` as the icon `icon` with `env`
// (EnvRegisterIcon with the bytes as a data URI). False when `env` is null,
// the module carries no such resource, or the environment cannot read the
// bytes as an image.
inline bool qel_GuiInterfRegisterIconResource(qel_CGuiInterfEnv* env,
                                              const char* icon,
                                              const char* resource) {
  const qel_CGuiInterfResource* found = qel_GuiInterfResourceFind(resource);
  if (env == nullptr || icon == nullptr || found == nullptr) return false;
  const std::string uri = qel_GuiInterfDataUriOf(found->data, found->size);
  return env->EnvRegisterIcon(icon, uri.c_str());
}

#endif
