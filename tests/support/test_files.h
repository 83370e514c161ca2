// Whole-file reads and writes for tests that check what reached the disk.
#ifndef QEL_TESTS_SUPPORT_TEST_FILES_H
#define QEL_TESTS_SUPPORT_TEST_FILES_H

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

#endif
