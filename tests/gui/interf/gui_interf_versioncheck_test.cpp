// The build check of the library runs while it loads. This test is linked
// against the engine's system library only and loads the library itself, so
// that nothing of it runs before the load.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>
#include <vector>

#include "sys/sys_versioncheck.h"

namespace {

std::vector<std::string>* g_Mismatches = nullptr;

void RecordMismatch(const char* file, const char* signature) {
  g_Mismatches->push_back(std::string(file != nullptr ? file : "") + " " +
                          (signature != nullptr ? signature : "(null)"));
}

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(GuiInterfVersionCheck, LoadingTheLibraryRecordsOneMatchingCheck) {
  std::vector<std::string> mismatches;
  g_Mismatches = &mismatches;
  const qel_SysVersionMismatchFuncType old = qel_SysVersionMismatchFunc;
  qel_SysVersionMismatchFunc = RecordMismatch;

  const int before = qel_SysVersionCheckGetCnt();
  EXPECT_EQ(before, 0) << "nothing built against the engine is loaded yet";
  // RTLD_NODELETE keeps the code mapped after dlclose, so that leak reports
  // of the toolkit libraries it pulled in can still name them.
  void* lib =
      dlopen(QEL_GUI_INTERF_LIB_PATH, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  // Before anything of the library is called: the load alone ran the check.
  const int after = qel_SysVersionCheckGetCnt();
  ASSERT_NE(lib, nullptr) << dlerror();
  ASSERT_EQ(after, before + 1);
  const char* file = qel_SysVersionCheckGetFile(before);
  const char* signature = qel_SysVersionCheckGetSignature(before);
  ASSERT_NE(file, nullptr);
  ASSERT_NE(signature, nullptr);
  EXPECT_TRUE(EndsWith(file, "src/gui/interf/gui_interf_versioncheck.cpp"))
      << file;
  EXPECT_STREQ(signature, "qelcore_c164x12u_fwin32vc7x1debug");
  EXPECT_STREQ(signature, qel_SysVersionGetSignature());
  EXPECT_TRUE(mismatches.empty());

  // Loading it again while it is loaded runs nothing more.
  void* again = dlopen(QEL_GUI_INTERF_LIB_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(again, nullptr) << dlerror();
  EXPECT_EQ(qel_SysVersionCheckGetCnt(), after);
  EXPECT_EQ(dlclose(again), 0);
  EXPECT_EQ(dlclose(lib), 0);

  qel_SysVersionMismatchFunc = old;
  g_Mismatches = nullptr;
  EXPECT_TRUE(mismatches.empty());
}

}  // namespace
