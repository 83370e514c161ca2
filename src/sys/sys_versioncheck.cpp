#include "sys/sys_versioncheck.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

// One recorded check. Heap-held so that the texts keep their address while
// the record grows.
struct CheckRec {
  std::string file;
  std::string signature;
};

struct CheckLog {
  std::mutex lock;
  std::vector<std::unique_ptr<CheckRec>> recs;
};

// Constructed on first use: libraries run their checks while they load, which
// may be before this library's own static initialisation has been observed.
CheckLog& Log() {
  static CheckLog* log = new CheckLog;  // never destroyed: texts outlive exit
  return *log;
}

const char kEngineSignature[] = QEL_SYS_BUILD_SIGNATURE;

const CheckRec* RecAt(int idx) {
  CheckLog& log = Log();
  std::lock_guard<std::mutex> guard(log.lock);
  if (idx < 0 || static_cast<std::size_t>(idx) >= log.recs.size())
    return nullptr;
  return log.recs[static_cast<std::size_t>(idx)].get();
}

}  // namespace

extern "C" {

void qel_SysVersionMismatchDefault(const char* file, const char* signature) {
  std::fprintf(stderr,
               "qelcore: %s was built for engine build '%s', this engine is "
               "'%s'\n",
               file != nullptr ? file : "?",
               signature != nullptr ? signature : "", kEngineSignature);
  std::abort();
}

qel_SysVersionMismatchFuncType qel_SysVersionMismatchFunc =
    qel_SysVersionMismatchDefault;

void qel_SysVersionCheckWith(const char* file, const char* signature) {
  auto rec = std::make_unique<CheckRec>();
  rec->file = file != nullptr ? file : "";
  rec->signature = signature != nullptr ? signature : "";
  {
    CheckLog& log = Log();
    std::lock_guard<std::mutex> guard(log.lock);
    log.recs.push_back(std::move(rec));
  }
  if (signature == nullptr || std::strcmp(signature, kEngineSignature) != 0)
    qel_SysVersionMismatchFunc(file, signature);
}

int qel_SysVersionCheckGetCnt() {
  CheckLog& log = Log();
  std::lock_guard<std::mutex> guard(log.lock);
  return static_cast<int>(log.recs.size());
}

const char* qel_SysVersionCheckGetFile(int idx) {
  const CheckRec* rec = RecAt(idx);
  return rec != nullptr ? rec->file.c_str() : nullptr;
}

const char* qel_SysVersionCheckGetSignature(int idx) {
  const CheckRec* rec = RecAt(idx);
  return rec != nullptr ? rec->signature.c_str() : nullptr;
}

const char* qel_SysVersionGetSignature() { return kEngineSignature; }
}
