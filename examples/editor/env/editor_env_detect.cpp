// Detection: which registered kind gets a resource. The kinds are asked
// level by level (specific, general, fallback, as their modules declare),
// so that a kind made for one format wins over one that takes any text,
// and that one over one that takes any bytes, whatever the modules' file
// names. Within a level the first kind registered (loaded) that claims the
// resource gets it; the later kinds of that level are asked too, so that a
// second claim is reported, once for each pair of kinds.
//
// A file whose first bytes are not text is the one exception: a kind of a
// broad family (general) knows such a file by its name alone and could not
// show its bytes, so below the specific level the kinds that claim the
// bytes are asked first (the fallback's any-bytes kind among them), and the
// names after.
#include <cstdio>
#include <string>

#include "env/editor_env.h"
#include "editor_text.h"

qel_CUtilPtr<qel_CGuiInterfIlk> qel_CEditorEnv::Claim(const std::string& path,
                                                      qel_CUtilSnkChunk* chunk,
                                                      int asks, bool pathFirst,
                                                      unsigned fromLevel,
                                                      unsigned toLevel) {
  const auto ask = [&](qel_CGuiInterfIlk* ilk, int how) -> qel_CUtilPtr<qel_CGuiInterfIlk> {
    qel_CUtilPtr<qel_CGuiInterfIlk> got;
    const bool byPath = (how & kAskPath) != 0;
    const bool byChunk = (how & kAskChunk) != 0 && chunk != nullptr;
    // A failed module's kind claims nothing; one that throws claims nothing.
    if (IsFailedIlk(ilk)) return got;
    const auto byName = [&] {
      Guard(ilk, ilk, "DetectByPath", [&] { got = ilk->DetectByPath(path.c_str()); });
    };
    if (pathFirst && byPath) byName();
    if (got == nullptr && byChunk)
      Guard(ilk, ilk, "DetectByChunk", [&] { got = ilk->DetectByChunk(chunk); });
    if (got == nullptr && !pathFirst && byPath) byName();
    if (got != nullptr && IsFailedIlk(got)) got = nullptr;
    return got;
  };
  const int cnt = m_Ilks.GetCnt();
  const auto levelOf = [this](int i) {
    return static_cast<size_t>(i) < m_IlkLevels.size()
               ? m_IlkLevels[static_cast<size_t>(i)]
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
      qel_CUtilPtr<qel_CGuiInterfIlk> got = ask(m_Ilks.GetAt(i), asks);
      if (got == nullptr) continue;
      // A later kind of the level that claims the resource in either way
      // clashes with the winner, whichever way this pass asks.
      for (int j = i + 1; j < end; ++j)
        if (ask(m_Ilks.GetAt(j), kAskPath | kAskChunk) != nullptr)
          ReportClash(m_Ilks.GetAt(i), m_Ilks.GetAt(j), level, path);
      return got;
    }
    begin = end;
  }
  return nullptr;
}

void qel_CEditorEnv::ReportClash(qel_CGuiInterfIlk* first, qel_CGuiInterfIlk* second,
                                 unsigned level, const std::string& path) {
  std::string a;
  std::string b;
  if (!Guard(first, first, "GetDesc", [&] { a = first->GetDesc().GetChars(); }) ||
      !Guard(second, second, "GetDesc", [&] { b = second->GetDesc().GetChars(); }))
    return;
  if (!m_Clashes.insert({a, b}).second) return;
  const std::string line = "kinds '" + a + "' and '" + b + "' (both " +
                           qel_GuiInterfPrecedenceName(level) + ") claim " +
                           (path.empty() ? std::string("a chunk") : path) + "; '" + a +
                           "', loaded first, gets it";
  m_ClashLines.push_back(line);
  std::fprintf(stderr, "warning: %s\n", line.c_str());
}

qel_CUtilPtr<qel_CGuiInterfIlk> qel_CEditorEnv::EnvFindIlkOfPath(
    const qel_CUtilStr& path) {
  std::string normal;
  if (!Normal(path, normal)) return nullptr;
  return Claim(normal, nullptr, kAskPath, true);
}

qel_CUtilPtr<qel_CGuiInterfIlk> qel_CEditorEnv::EnvFindIlkOfChunk(
    qel_CUtilSnkChunk* chunk) {
  if (chunk == nullptr) return nullptr;
  return Claim(std::string(), chunk, kAskChunk, false);
}

qel_CUtilPtr<qel_CGuiInterfIlk> qel_CEditorEnv::DetectIlk(const std::string& path,
                                                          bool folder) {
  std::string normal;
  if (!Normal(path.c_str(), normal)) return nullptr;
  if (folder) return Claim(normal, nullptr, kAskPath, true);
  qel_CUtilPtr<qel_CUtilSnkChunk> head = HeadChunk(normal, kHeadBytes);
  // Bytes that are not text are asked first, so that a kind that knows the
  // name does not claim what it could not show.
  const bool text = head == nullptr ||
                    qel_EditorIsText(head->GetData(), static_cast<size_t>(head->GetSize()),
                                     head->GetSize() == kHeadBytes);
  if (text || head == nullptr) return Claim(normal, head, kAskPath | kAskChunk, true);
  const unsigned below = qel_kGuiInterfPrecedenceSpecific + 1;
  qel_CUtilPtr<qel_CGuiInterfIlk> ilk =
      Claim(normal, head, kAskPath | kAskChunk, false, 0, below);
  if (ilk == nullptr) ilk = Claim(normal, head, kAskChunk, false, below);
  if (ilk == nullptr) ilk = Claim(normal, head, kAskPath, true, below);
  return ilk;
}
