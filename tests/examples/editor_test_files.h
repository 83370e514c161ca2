// Helpers of the sample editor's file tests: snapshots of a folder, chunks
// from and to bytes (whole-file reads and writes: support/test_files.h).
#ifndef QEL_TESTS_EXAMPLES_EDITOR_TEST_FILES_H
#define QEL_TESTS_EXAMPLES_EDITOR_TEST_FILES_H

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <system_error>

#include "support/test_files.h"
#include "util/base/util_snk.h"

namespace qel_test {

namespace fs = std::filesystem;

// Every entry under `dir`, links not followed: "d", "f:<bytes>" or
// "l:<target>", by path relative to `dir`.
using Snapshot = std::map<std::string, std::string>;

inline Snapshot Take(const fs::path& dir) {
  Snapshot shot;
  std::error_code error;
  for (fs::recursive_directory_iterator it(dir, error), end; !error && it != end;
       it.increment(error)) {
    const fs::path& at = it->path();
    const std::string name = at.lexically_relative(dir).string();
    const fs::file_status status = fs::symlink_status(at);
    if (fs::is_symlink(status))
      shot[name] = "l:" + fs::read_symlink(at).string();
    else if (fs::is_directory(status))
      shot[name] = "d";
    else
      shot[name] = "f:" + qel_TestReadAll(at);
  }
  return shot;
}

inline qel_CUtilPtr<qel_CUtilSnkChunk> ChunkOf(const std::string& bytes) {
  qel_CUtilPtr<qel_CUtilSnkChunk> chunk = new qel_CUtilSnkChunk;
  chunk->SetData(bytes.data(), static_cast<int>(bytes.size()));
  return chunk;
}

inline std::string BytesOf(const qel_CUtilPtr<qel_CUtilSnkChunk>& chunk) {
  if (chunk == nullptr || chunk->GetSize() == 0) return std::string();
  return std::string(reinterpret_cast<const char*>(chunk->GetData()),
                     static_cast<size_t>(chunk->GetSize()));
}

}  // namespace qel_test

#endif
