// Scratch folders, and whole-file reads and writes for tests that check
// what reached the disk.
#ifndef QEL_TESTS_SUPPORT_TEST_FILES_H
#define QEL_TESTS_SUPPORT_TEST_FILES_H

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// The bytes of `file`; empty when it cannot be read.
inline std::string qel_TestReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)),
                     std::istreambuf_iterator<char>());
}

// Makes `bytes` the whole content of `file`.
inline void qel_TestWriteAll(const std::filesystem::path& file,
                             const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A new empty folder /tmp/<prefix>XXXXXX, as its canonical path (links
// resolved, so tests can compare it with the paths the code under test
// gives); empty when none could be made. The caller removes it.
inline std::filesystem::path qel_TestMakeScratch(const std::string& prefix) {
  std::string name = "/tmp/" + prefix + "XXXXXX";
  if (mkdtemp(&name[0]) == nullptr) return std::filesystem::path();
  return std::filesystem::canonical(name);
}

#endif
