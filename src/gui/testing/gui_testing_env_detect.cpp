// The testing environment's detection: which registered kind gets a project
// file or folder, through the module host's detection, the one the sample
// editor uses, so that a kind tested with the kit meets the kinds it meets
// in the editor in the same order.
#include <sys/stat.h>

#include <cstdio>
#include <fstream>

#include "gui/testing/gui_testing_env.h"

namespace {

// As many bytes of a file's head as the editor shows its kinds.
const std::size_t kHeadBytes = 8192;

// Whether `data` is UTF-8 text without a zero byte: well-formed sequences
// only (no overlong forms, no surrogates, nothing above U+10FFFF). `cut`:
// the bytes are the head of longer ones, so a sequence the end cuts short
// still counts.
bool IsText(const unsigned char* data, std::size_t size, bool cut) {
  std::size_t at = 0;
  while (at < size) {
    const unsigned char lead = data[at];
    if (lead == 0) return false;
    if (lead < 0x80) {
      ++at;
      continue;
    }
    std::size_t len = 0;
    unsigned char low = 0x80;  // the second byte's range, by lead
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      len = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      len = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      len = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    for (std::size_t i = 1; i < len; ++i) {
      if (at + i >= size) return cut;
      const unsigned char next = data[at + i];
      if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return false;
    }
    at += len;
  }
  return true;
}

}  // namespace

qel_CUtilPtr<qel_CGuiInterfIlk> qel_CGuiTestingEnv::Detect(const std::string& normal) {
  const std::string file = Abs(normal);
  struct stat st;
  if (file.empty() || normal.empty() || stat(file.c_str(), &st) != 0) return nullptr;
  if (S_ISDIR(st.st_mode)) return m_Detect.ByPath(Kinds(), normal);
  // Only a regular file is opened: opening a named pipe would wait for a
  // writer, and a device may never end.
  qel_CUtilPtr<qel_CUtilSnkChunk> head;
  std::string bytes;
  if (S_ISREG(st.st_mode)) {
    std::ifstream in(file, std::ios::binary);
    if (in) {
      bytes.resize(kHeadBytes);
      in.read(&bytes[0], static_cast<std::streamsize>(bytes.size()));
      bytes.resize(static_cast<std::size_t>(in.gcount()));
      head = new qel_CUtilSnkChunk;
      head->SetName(normal.c_str());
      head->SetData(bytes.data(), static_cast<int>(bytes.size()));
    }
  }
  const bool text =
      head == nullptr ||
      IsText(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
             bytes.size() == kHeadBytes);
  return m_Detect.ByFile(Kinds(), normal, head, text);
}

qel_CUtilPtr<qel_CGuiInterfIlk> qel_CGuiTestingEnv::DetectIlk(const std::string& path) {
  std::string normal;
  return Normal(path, normal) ? Detect(normal) : nullptr;
}

qel_CUtilPtr<qel_CGuiInterfIlk> qel_CGuiTestingEnv::EnvFindIlkOfPath(
    const qel_CUtilStr& path) {
  Rec("EnvFindIlkOfPath", path);
  std::string normal;
  return Normal(path.GetChars(), normal) ? m_Detect.ByPath(Kinds(), normal) : nullptr;
}

qel_CUtilPtr<qel_CGuiInterfIlk> qel_CGuiTestingEnv::EnvFindIlkOfChunk(
    qel_CUtilSnkChunk* chunk) {
  Rec("EnvFindIlkOfChunk");
  return m_Detect.ByChunk(Kinds(), chunk);
}
