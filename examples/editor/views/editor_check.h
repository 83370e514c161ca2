// qel_CEditorCheck: one line of the sample editor's self-test report.
//
// A self test adds one line per view (or per checked service) to the result
// set: "<name>: ok", "<name>: FAIL <check>; <check>...", or "<name>: skipped"
// when the project has no resource to check. The editor and every sample
// module report through it, so the report reads the same whoever wrote the
// line.
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_CHECK_H
#define QEL_EXAMPLES_EDITOR_EDITOR_CHECK_H

#include <string>
#include <utility>
#include <vector>

#include "util/base/util_set.h"
#include "util/base/util_str.h"

// Collects the failed checks of one view and reports them as one line.
class qel_CEditorCheck {
 public:
  // `name` is "<kind>.<view>".
  explicit qel_CEditorCheck(std::string name) : m_Name(std::move(name)) {}
  // Records `what` as failed unless `ok`; answers `ok`.
  bool Expect(bool ok, const char* what);
  // Nothing to check: the project has no resource of this kind.
  void Skip() { m_Skipped = true; }
  void Report(qel_CUtilSet<qel_CUtilStr>& results) const;

 private:
  std::string m_Name;
  std::vector<std::string> m_Failed;
  bool m_Skipped = false;
};

#endif
