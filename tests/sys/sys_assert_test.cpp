/*
 * Checks that the assert hook is a replaceable function pointer, and that its default prints the
 * place and the text and then aborts. The recording hook is a plain function, so it reaches the
 * test's report list through g_Reports, which must be set before the hook is installed and cleared
 * after the old one is back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sys/sys_assert.h"

namespace {

struct Report {
  std::string file;
  int line;
  std::string text;
  // Tells a null text from an empty one, as `text` holds an empty string for both.
  bool nullText;
};

std::vector<Report>* g_Reports = nullptr;

void RecordAssert(const char* file, int line, const char* text) {
  g_Reports->push_back(Report{file != nullptr ? file : "", line,
                              text != nullptr ? text : "", text == nullptr});
}

TEST(SysAssert, DefaultHookIsInstalled) {
  EXPECT_EQ(qel_SysAssertFunc, &qel_SysAssertDefault);
}

TEST(SysAssert, InstalledHookReceivesEveryReportAsGiven) {
  std::vector<Report> reports;
  g_Reports = &reports;
  const qel_SysAssertFuncType old = qel_SysAssertFunc;
  qel_SysAssertFunc = RecordAssert;
  qel_SysAssertFunc("x/y.h", 12, "message");
  qel_SysAssertFunc("z.cpp", 0, nullptr);
  // Put back before the ASSERT below, which can leave the test early and would then leave the
  // recorder installed for later tests.
  qel_SysAssertFunc = old;
  g_Reports = nullptr;

  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].file, "x/y.h");
  EXPECT_EQ(reports[0].line, 12);
  EXPECT_EQ(reports[0].text, "message");
  EXPECT_FALSE(reports[0].nullText);
  EXPECT_EQ(reports[1].file, "z.cpp");
  EXPECT_TRUE(reports[1].nullText);
  EXPECT_EQ(qel_SysAssertFunc, &qel_SysAssertDefault);
}

TEST(SysAssertDeathTest, DefaultHookNamesTheCheckAndAborts) {
  const struct {
    const char* file;
    int line;
    const char* text;
    const char* expected;
  } kCases[] = {
      {"src/a.h", 42, "bad index", "qelcore assertion failed: src/a.h:42: bad index"},
      {"src/b.h", 7, nullptr, "qelcore assertion failed: src/b.h:7: "},
      {nullptr, 1, "t", "qelcore assertion failed: \\?:1: t"},
  };
  // Each call runs in a child process, so the loop goes on after the abort. `expected` is a
  // regular expression looked for in the child's error output, hence the escaped question mark for
  // a null file.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.expected);
    EXPECT_DEATH(qel_SysAssertDefault(c.file, c.line, c.text), c.expected);
  }
}

}  // namespace
