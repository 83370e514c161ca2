/*
 * Feeds file and signature pairs to the version check, then reads them back through its count and
 * index getters. The fixture redirects the global mismatch hook into a vector, so a test can
 * compare what was recorded with what was reported. Nothing here empties the record between tests,
 * so they work from the current count and not from zero.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "sys/sys_versioncheck.h"

namespace {

struct Mismatch {
  std::string file;
  std::string signature;
  // Tells a null signature from an empty one, since both are stored as "".
  bool nullSignature;
};

// The hook is a plain function pointer and cannot carry the fixture, so it finds the running
// test's vector here. Null outside SetUp and TearDown.
std::vector<Mismatch>* g_Mismatches = nullptr;

void RecordMismatch(const char* file, const char* signature) {
  g_Mismatches->push_back(Mismatch{file != nullptr ? file : "(null)",
                                   signature != nullptr ? signature : "",
                                   signature == nullptr});
}

// Installs a recording mismatch hook and restores the previous one.
class SysVersionCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Old = qel_SysVersionMismatchFunc;
    // Set before the hook goes in, and cleared only after TearDown takes it out, so the hook
    // cannot reach RecordMismatch while the pointer is null.
    g_Mismatches = &m_Mismatches;
    qel_SysVersionMismatchFunc = RecordMismatch;
  }
  void TearDown() override {
    qel_SysVersionMismatchFunc = m_Old;
    g_Mismatches = nullptr;
  }

  qel_SysVersionMismatchFuncType m_Old = nullptr;
  std::vector<Mismatch> m_Mismatches;
};

TEST_F(SysVersionCheck, DefaultHookIsTheAbortingOne) {
  EXPECT_EQ(m_Old, &qel_SysVersionMismatchDefault);
}

TEST_F(SysVersionCheck, SignatureIsTheEngineBuild) {
  ASSERT_NE(qel_SysVersionGetSignature(), nullptr);
  EXPECT_STREQ(qel_SysVersionGetSignature(),
               "qelcore_c164x12u_fwin32vc7x1debug");
}

TEST_F(SysVersionCheck, RecordsEveryCallAndReportsOnlyMismatches) {
  const std::string own = qel_SysVersionGetSignature();
  // One character more and one fewer than the real signature, so a comparison that stops at a
  // common prefix would fail.
  const std::string longer = own + "x";
  const std::string shorter = own.substr(0, own.size() - 1);
  const struct {
    const char* file;
    const char* signature;
    const char* recordedFile;
    const char* recordedSignature;
    bool mismatch;
  } kCases[] = {
      {"a/right.cpp", own.c_str(), "a/right.cpp", own.c_str(), false},
      {"b/other.cpp", "qelcore_other", "b/other.cpp", "qelcore_other", true},
      {"c/longer.cpp", longer.c_str(), "c/longer.cpp", longer.c_str(), true},
      {"d/shorter.cpp", shorter.c_str(), "d/shorter.cpp", shorter.c_str(),
       true},
      {"e/empty.cpp", "", "e/empty.cpp", "", true},
      {"f/null.cpp", nullptr, "f/null.cpp", "", true},
      {nullptr, own.c_str(), "", own.c_str(), false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.recordedFile);
    // The count before the call is the index of the entry it adds: with 4 entries, the new one is
    // at 4 and the count becomes 5.
    const int before = qel_SysVersionCheckGetCnt();
    const std::size_t reportsBefore = m_Mismatches.size();
    qel_SysVersionCheckWith(c.file, c.signature);
    ASSERT_EQ(qel_SysVersionCheckGetCnt(), before + 1);
    ASSERT_NE(qel_SysVersionCheckGetFile(before), nullptr);
    ASSERT_NE(qel_SysVersionCheckGetSignature(before), nullptr);
    EXPECT_STREQ(qel_SysVersionCheckGetFile(before), c.recordedFile);
    EXPECT_STREQ(qel_SysVersionCheckGetSignature(before), c.recordedSignature);
    if (c.mismatch) {
      ASSERT_EQ(m_Mismatches.size(), reportsBefore + 1);
      // The file is not null here: the one row with a null file has a matching signature.
      EXPECT_EQ(m_Mismatches.back().file, c.file);
      EXPECT_EQ(m_Mismatches.back().nullSignature, c.signature == nullptr);
      EXPECT_EQ(m_Mismatches.back().signature, c.recordedSignature);
    } else {
      EXPECT_EQ(m_Mismatches.size(), reportsBefore);
    }
  }
}

TEST_F(SysVersionCheck, CallerTextsAreCopied) {
  char file[] = "mutable/file.cpp";
  char signature[] = "mutable_signature";
  const int idx = qel_SysVersionCheckGetCnt();
  qel_SysVersionCheckWith(file, signature);
  // Overwriting the buffers would show up in the record if it kept the pointers. The last byte is
  // spared to keep the terminator.
  std::memset(file, 'x', sizeof file - 1);
  std::memset(signature, 'y', sizeof signature - 1);
  EXPECT_STREQ(qel_SysVersionCheckGetFile(idx), "mutable/file.cpp");
  EXPECT_STREQ(qel_SysVersionCheckGetSignature(idx), "mutable_signature");
}

TEST_F(SysVersionCheck, OutOfRangeIndexAnswersNull) {
  // Guarantees at least one entry, so cnt - 1 is valid even when this test runs alone.
  qel_SysVersionCheckWith("range.cpp", qel_SysVersionGetSignature());
  const int cnt = qel_SysVersionCheckGetCnt();
  for (int idx : {-1, -1000, cnt, cnt + 1, 1 << 30}) {
    SCOPED_TRACE(idx);
    EXPECT_EQ(qel_SysVersionCheckGetFile(idx), nullptr);
    EXPECT_EQ(qel_SysVersionCheckGetSignature(idx), nullptr);
  }
  EXPECT_NE(qel_SysVersionCheckGetFile(cnt - 1), nullptr);
}

TEST_F(SysVersionCheck, TextsKeepTheirAddressWhileTheRecordGrows) {
  const int idx = qel_SysVersionCheckGetCnt();
  qel_SysVersionCheckWith("first/kept.cpp", qel_SysVersionGetSignature());
  const char* file = qel_SysVersionCheckGetFile(idx);
  const char* signature = qel_SysVersionCheckGetSignature(idx);
  for (int i = 0; i < 500; ++i)
    qel_SysVersionCheckWith("filler.cpp", qel_SysVersionGetSignature());
  // Compares addresses, not text: storage that moved its strings while growing would fail here.
  EXPECT_EQ(qel_SysVersionCheckGetFile(idx), file);
  EXPECT_EQ(qel_SysVersionCheckGetSignature(idx), signature);
  EXPECT_STREQ(file, "first/kept.cpp");
  EXPECT_TRUE(m_Mismatches.empty());
}

}  // namespace
