/*
 * Gathers the failed checks and joins them into one result line, in which any failure outranks a
 * skip.
 */
#include "editor_check.h"

bool qel_CEditorCheck::Expect(bool ok, const char* what) {
  if (!ok) m_Failed.push_back(what);
  return ok;
}

void qel_CEditorCheck::Report(qel_CUtilSet<qel_CUtilStr>& results) const {
  std::string line = m_Name + ": ";
  if (m_Failed.empty()) line += m_Skipped ? "skipped" : "ok";
  for (size_t i = 0; i < m_Failed.size(); ++i)
    line += (i == 0 ? "FAIL " : "; ") + m_Failed[i];
  results.Insert(line.c_str());
}
