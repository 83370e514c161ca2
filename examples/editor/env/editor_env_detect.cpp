// Detection: which registered kind gets a resource, in the order every
// host of modules uses (qel_CGuiModHostDetect), each kind asked under the
// modules' guard.
#include <cstdio>
#include <string>

#include "env/editor_env.h"
#include "editor_text.h"

qel_CUtilPtr<qel_CGuiInterfIlk> qel_CEditorDetect::AskPath(qel_CGuiInterfIlk* ilk,
                                                           const std::string& path) {
  qel_CUtilPtr<qel_CGuiInterfIlk> got;
  if (m_Env.IsFailedIlk(ilk)) return got;
  m_Env.Guard(ilk, ilk, "DetectByPath", [&] { got = ilk->DetectByPath(path.c_str()); });
  if (got != nullptr && m_Env.IsFailedIlk(got)) got = nullptr;
  return got;
}

qel_CUtilPtr<qel_CGuiInterfIlk> qel_CEditorDetect::AskChunk(qel_CGuiInterfIlk* ilk,
                                                            qel_CUtilSnkChunk* chunk) {
  qel_CUtilPtr<qel_CGuiInterfIlk> got;
  if (m_Env.IsFailedIlk(ilk)) return got;
  m_Env.Guard(ilk, ilk, "DetectByChunk", [&] { got = ilk->DetectByChunk(chunk); });
  if (got != nullptr && m_Env.IsFailedIlk(got)) got = nullptr;
  return got;
}

bool qel_CEditorDetect::Describe(qel_CGuiInterfIlk* ilk, std::string& desc) {
  return m_Env.Guard(ilk, ilk, "GetDesc", [&] { desc = ilk->GetDesc().GetChars(); });
}

void qel_CEditorDetect::OnClash(const std::string& line) {
  std::fprintf(stderr, "warning: %s\n", line.c_str());
}

qel_CUtilPtr<qel_CGuiInterfIlk> qel_CEditorEnv::EnvFindIlkOfPath(
    const qel_CUtilStr& path) {
  std::string normal;
  if (!Normal(path, normal)) return nullptr;
  return m_Detect.ByPath(Kinds(), normal);
}

qel_CUtilPtr<qel_CGuiInterfIlk> qel_CEditorEnv::EnvFindIlkOfChunk(
    qel_CUtilSnkChunk* chunk) {
  return m_Detect.ByChunk(Kinds(), chunk);
}

qel_CUtilPtr<qel_CGuiInterfIlk> qel_CEditorEnv::DetectIlk(const std::string& path,
                                                          bool folder) {
  std::string normal;
  if (!Normal(path.c_str(), normal)) return nullptr;
  if (folder) return m_Detect.ByPath(Kinds(), normal);
  qel_CUtilPtr<qel_CUtilSnkChunk> head = HeadChunk(normal, kHeadBytes);
  const bool text = head == nullptr ||
                    qel_EditorIsText(head->GetData(), static_cast<size_t>(head->GetSize()),
                                     head->GetSize() == kHeadBytes);
  return m_Detect.ByFile(Kinds(), normal, head, text);
}
