// The testing environment's detection: which registered kind gets a project
// file or folder, in the sample editor's order (see gui_testing_env.h), so
// that a kind tested with the kit meets the kinds it meets in the editor in
// the same order: level by level, path and bytes, and a file that is not
// text asked by its bytes before its name.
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

qel_CUtilPtr<qel_CGuiInterfIlk> qel_CGuiTestingEnv::Claim(
    const std::string& normal, qel_CUtilSnkChunk* head, int asks, bool pathFirst,
    unsigned fromLevel, unsigned toLevel) {
  const auto ask = [&](qel_CGuiInterfIlk* ilk, int how) {
    qel_CUtilPtr<qel_CGuiInterfIlk> got;
    const bool byPath = (how & kAskPath) != 0;
    const bool byChunk = (how & kAskChunk) != 0 && head != nullptr;
    if (pathFirst && byPath) got = ilk->DetectByPath(normal.c_str());
    if (got == nullptr && byChunk) got = ilk->DetectByChunk(head);
    if (got == nullptr && !pathFirst && byPath) got = ilk->DetectByPath(normal.c_str());
    return got;
  };
  const int cnt = m_Ilks.GetCnt();
  for (int begin = 0; begin < cnt;) {
    const unsigned level = m_IlkLevels[static_cast<std::size_t>(begin)];
    int end = begin + 1;
    while (end < cnt && m_IlkLevels[static_cast<std::size_t>(end)] == level) ++end;
    for (int i = begin; level >= fromLevel && level < toLevel && i < end; ++i) {
      qel_CUtilPtr<qel_CGuiInterfIlk> got = ask(m_Ilks.GetAt(i), asks);
      if (got == nullptr) continue;
      for (int j = i + 1; j < end; ++j) {
        if (ask(m_Ilks.GetAt(j), kAskPath | kAskChunk) == nullptr) continue;
        const std::string a = m_Ilks.GetAt(i)->GetDesc().GetChars();
        const std::string b = m_Ilks.GetAt(j)->GetDesc().GetChars();
        if (m_Clashes.insert({a, b}).second)
          m_ClashLines.push_back("kinds '" + a + "' and '" + b + "' (both " +
                                 qel_GuiInterfPrecedenceName(level) + ") claim " +
                                 (normal.empty() ? std::string("a chunk") : normal) +
                                 "; '" + a + "', loaded first, gets it");
      }
      return got;
    }
    begin = end;
  }
  return nullptr;
}

qel_CUtilPtr<qel_CGuiInterfIlk> qel_CGuiTestingEnv::Detect(const std::string& normal) {
  const std::string file = Abs(normal);
  struct stat st;
  if (file.empty() || normal.empty() || stat(file.c_str(), &st) != 0) return nullptr;
  if (S_ISDIR(st.st_mode)) return Claim(normal, nullptr, kAskPath, true);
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
  if (text) return Claim(normal, head, kAskPath | kAskChunk, true);
  const unsigned below = qel_kGuiInterfPrecedenceSpecific + 1;
  qel_CUtilPtr<qel_CGuiInterfIlk> ilk =
      Claim(normal, head, kAskPath | kAskChunk, false, 0, below);
  if (ilk == nullptr) ilk = Claim(normal, head, kAskChunk, false, below);
  if (ilk == nullptr) ilk = Claim(normal, head, kAskPath, true, below);
  return ilk;
}

qel_CUtilPtr<qel_CGuiInterfIlk> qel_CGuiTestingEnv::DetectIlk(const std::string& path) {
  std::string normal;
  return Normal(path, normal) ? Detect(normal) : nullptr;
}

qel_CUtilPtr<qel_CGuiInterfIlk> qel_CGuiTestingEnv::EnvFindIlkOfPath(
    const qel_CUtilStr& path) {
  Rec("EnvFindIlkOfPath", path);
  std::string normal;
  return Normal(path.GetChars(), normal) ? Claim(normal, nullptr, kAskPath, true)
                                         : nullptr;
}

qel_CUtilPtr<qel_CGuiInterfIlk> qel_CGuiTestingEnv::EnvFindIlkOfChunk(
    qel_CUtilSnkChunk* chunk) {
  Rec("EnvFindIlkOfChunk");
  return chunk != nullptr ? Claim(std::string(), chunk, kAskChunk, false) : nullptr;
}
