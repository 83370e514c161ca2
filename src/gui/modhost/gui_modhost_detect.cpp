#include "gui/modhost/gui_modhost_detect.h"

#include "gui/interf/gui_interf_module.h"
#include "gui/interf/gui_interf_str.h"

qel_CGuiModHostDetect::qel_CGuiModHostDetect() = default;
qel_CGuiModHostDetect::~qel_CGuiModHostDetect() = default;

qel_CUtilPtr<qel_CGuiInterfIlk> qel_CGuiModHostDetect::AskPath(qel_CGuiInterfIlk* ilk,
                                                               const std::string& path) {
  return ilk->DetectByPath(path.c_str());
}

qel_CUtilPtr<qel_CGuiInterfIlk> qel_CGuiModHostDetect::AskChunk(qel_CGuiInterfIlk* ilk,
                                                                qel_CUtilSnkChunk* chunk) {
  return ilk->DetectByChunk(chunk);
}

bool qel_CGuiModHostDetect::Describe(qel_CGuiInterfIlk* ilk, std::string& desc) {
  desc = ilk->GetDesc().GetChars();
  return true;
}

void qel_CGuiModHostDetect::OnClash(const std::string&) {}

qel_CUtilPtr<qel_CGuiInterfIlk> qel_CGuiModHostDetect::ByPath(const Kinds& kinds,
                                                              const std::string& path) {
  return Claim(kinds, path, nullptr, kAskPath, true);
}

qel_CUtilPtr<qel_CGuiInterfIlk> qel_CGuiModHostDetect::ByChunk(const Kinds& kinds,
                                                               qel_CUtilSnkChunk* chunk) {
  if (chunk == nullptr) return nullptr;
  return Claim(kinds, std::string(), chunk, kAskChunk, false);
}

qel_CUtilPtr<qel_CGuiInterfIlk> qel_CGuiModHostDetect::ByFile(const Kinds& kinds,
                                                              const std::string& path,
                                                              qel_CUtilSnkChunk* head,
                                                              bool text) {
  if (text || head == nullptr) return Claim(kinds, path, head, kAskPath | kAskChunk, true);
  // Bytes that are not text: below the specific level the bytes are asked
  // first, so that a kind that knows the name does not claim what it could
  // not show.
  const unsigned below = qel_kGuiInterfPrecedenceSpecific + 1;
  qel_CUtilPtr<qel_CGuiInterfIlk> ilk =
      Claim(kinds, path, head, kAskPath | kAskChunk, false, 0, below);
  if (ilk == nullptr) ilk = Claim(kinds, path, head, kAskChunk, false, below);
  if (ilk == nullptr) ilk = Claim(kinds, path, head, kAskPath, true, below);
  return ilk;
}

qel_CUtilPtr<qel_CGuiInterfIlk> qel_CGuiModHostDetect::Ask(qel_CGuiInterfIlk* ilk,
                                                           const std::string& path,
                                                           qel_CUtilSnkChunk* chunk, int how,
                                                           bool pathFirst) {
  qel_CUtilPtr<qel_CGuiInterfIlk> got;
  const bool byPath = (how & kAskPath) != 0;
  const bool byChunk = (how & kAskChunk) != 0 && chunk != nullptr;
  if (pathFirst && byPath) got = AskPath(ilk, path);
  if (got == nullptr && byChunk) got = AskChunk(ilk, chunk);
  if (got == nullptr && !pathFirst && byPath) got = AskPath(ilk, path);
  return got;
}

qel_CUtilPtr<qel_CGuiInterfIlk> qel_CGuiModHostDetect::Claim(
    const Kinds& kinds, const std::string& path, qel_CUtilSnkChunk* chunk, int asks,
    bool pathFirst, unsigned fromLevel, unsigned toLevel) {
  const int cnt = kinds.ilks.GetCnt();
  const auto levelOf = [&](int i) {
    return static_cast<size_t>(i) < kinds.levels.size()
               ? kinds.levels[static_cast<size_t>(i)]
               : static_cast<unsigned>(qel_kGuiInterfPrecedenceGeneral);
  };
  for (int begin = 0; begin < cnt;) {
    const unsigned level = levelOf(begin);
    int end = begin + 1;
    while (end < cnt && levelOf(end) == level) ++end;
    if (level < fromLevel || level >= toLevel) {
      begin = end;
      continue;
    }
    for (int i = begin; i < end; ++i) {
      qel_CUtilPtr<qel_CGuiInterfIlk> got = Ask(kinds.ilks.GetAt(i), path, chunk, asks, pathFirst);
      if (got == nullptr) continue;
      // A later kind of the level that claims the resource in either way
      // clashes with the winner, whichever way this pass asks.
      for (int j = i + 1; j < end; ++j)
        if (Ask(kinds.ilks.GetAt(j), path, chunk, kAskPath | kAskChunk, pathFirst) != nullptr)
          Clash(kinds.ilks.GetAt(i), kinds.ilks.GetAt(j), level, path);
      return got;
    }
    begin = end;
  }
  return nullptr;
}

void qel_CGuiModHostDetect::Clash(qel_CGuiInterfIlk* first, qel_CGuiInterfIlk* second,
                                  unsigned level, const std::string& path) {
  std::string a;
  std::string b;
  if (!Describe(first, a) || !Describe(second, b)) return;
  if (!m_Clashes.insert({a, b}).second) return;
  m_ClashLines.push_back("kinds '" + a + "' and '" + b + "' (both " +
                         qel_GuiInterfPrecedenceName(level) + ") claim " +
                         (path.empty() ? std::string("a chunk") : path) + "; '" + a +
                         "', loaded first, gets it");
  OnClash(m_ClashLines.back());
}
