#include "gui/modhost/gui_modhost_host.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "gui/modhost/gui_modhost_image.h"

namespace {

// The real path of `file`, or `file` itself when it cannot be resolved.
std::string RealPath(const std::string& file) {
  // A missing file keeps the spelling it was given, so two spellings of it compare as different
  // files until it exists again.
  char buf[PATH_MAX];
  return realpath(file.c_str(), buf) != nullptr ? std::string(buf) : file;
}

bool EndsWith(const std::string& text, const char* suffix) {
  const std::size_t n = std::strlen(suffix);
  return text.size() >= n && text.compare(text.size() - n, n, suffix) == 0;
}

// Why a file whose earlier build stays mapped is not loaded again.
const char kStaysMapped[] =
    "its earlier build cannot be unloaded (GNU unique symbols) and stays "
    "mapped: it loads again only after a restart; rebuild it with "
    "qelcore_add_module";

// Private copies live in "<tmp>/qelcore-modules-<pid>-XXXXXX".
const char kCopyDirPrefix[] = "qelcore-modules-";

// The process id in a private-copy folder's name, or 0 when the name is not
// one.
pid_t PidOfCopyDir(const char* name) {
  const std::size_t n = sizeof kCopyDirPrefix - 1;
  if (std::strncmp(name, kCopyDirPrefix, n) != 0) return 0;
  char* end = nullptr;
  const long pid = std::strtol(name + n, &end, 10);
  // "qelcore-modules-4711-Ab12Cd" gives 4711. "qelcore-modules-12" gives 0 because no dash follows
  // the number, and "qelcore-modules--x" gives 0 because no digit was read. The INT_MAX bound
  // keeps the cast from cutting a large number down to another process's id.
  return pid > 0 && pid <= INT_MAX && end != name + n && *end == '-'
             ? static_cast<pid_t>(pid)
             : 0;
}

// Removes the private-copy folders that hosts of processes which ended
// without unloading (a crash, a kill) left in `tmp`: only folders owned by
// this user, named for a process that no longer runs, and only the files and
// links directly inside them. Nothing is followed through a link.
void RemoveDeadCopyDirs(const std::string& tmp) {
  DIR* top = opendir(tmp.c_str());
  if (top == nullptr) return;
  while (const dirent* entry = readdir(top)) {
    const pid_t pid = PidOfCopyDir(entry->d_name);
    // Signal 0 sends nothing and only asks whether the process exists. A failure other than ESRCH,
    // such as EPERM for another user's process, means it may still run, so its folder is left
    // alone.
    if (pid == 0 || pid == getpid() || kill(pid, 0) == 0 || errno != ESRCH)
      continue;
    // The owner check and the deletions below go through this descriptor, so they concern the
    // folder opened here even if its name is given to something else meanwhile.
    const int fd = openat(dirfd(top), entry->d_name,
                          O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st;
    DIR* dir = fstat(fd, &st) == 0 && st.st_uid == geteuid() ? fdopendir(fd)
                                                             : nullptr;
    // fdopendir takes over the descriptor only when it succeeds; closedir then closes it. On
    // failure it is still ours to close.
    if (dir == nullptr) {
      close(fd);
      continue;
    }
    while (const dirent* file = readdir(dir)) {
      struct stat fst;
      if (fstatat(fd, file->d_name, &fst, AT_SYMLINK_NOFOLLOW) == 0 &&
          (S_ISREG(fst.st_mode) || S_ISLNK(fst.st_mode)))
        unlinkat(fd, file->d_name, 0);
    }
    closedir(dir);
    // This removes only an empty folder, so one that holds a subfolder stays.
    unlinkat(dirfd(top), entry->d_name, AT_REMOVEDIR);
  }
  closedir(top);
}

}  // namespace

qel_CGuiModHost::qel_CGuiModHost(qel_CGuiModHostClient* client)
    : m_Client(client) {}

qel_CGuiModHost::~qel_CGuiModHost() { ModHostUnloadAll(); }

void qel_CGuiModHost::RemoveLeftovers() {
  if (m_LeftoversDone) return;
  m_LeftoversDone = true;
  const char* tmp = std::getenv("TMPDIR");
  RemoveDeadCopyDirs(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp");
}

std::unique_ptr<qel_CGuiModHostImage> qel_CGuiModHost::Open(
    const std::string& file, qel_CGuiModHostModule* self,
    std::string& name, std::string& reason, const std::string& overFolder) {
  RemoveLeftovers();
  qel_CGuiModHostOpenOptions options;
  options.copy = m_LoadFromCopy;
  options.trial = m_TrialLoad;
  options.trialCacheDir = m_TrialCacheDir;
  std::string leadsTo;
  auto image = qel_GuiModHostOpenImage(file, options, reason, leadsTo);
  self->m_LeadsTo = leadsTo;
  if (image == nullptr) return nullptr;
  name = image->name;
  // Kind names are unique among loaded modules (the one being replaced by a
  // reload, or by a module of its name over its folder, aside).
  for (const std::string& ilk : image->ilkNames)
    for (const auto& other : m_Modules) {
      if (other.get() == self || !other->ModIsLoaded() ||
          Replaces(*image, *other, overFolder))
        continue;
      const auto& names = other->m_Image->ilkNames;
      if (std::find(names.begin(), names.end(), ilk) != names.end()) {
        reason = "its kind name '" + ilk + "' is taken by " +
                 other->ModGetFile();
        std::string ignored;
        qel_GuiModHostCloseImage(std::move(image), ignored);
        return nullptr;
      }
    }
  return image;
}

int qel_CGuiModHost::ModHostLoadFolder(const std::string& folder) {
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) {
    // The failure is recorded under the folder's own path, and a repeated failure reuses that
    // record. A new record starts as kRefused, so only the reason has to be set.
    qel_CGuiModHostModule* record = ModHostFind(folder);
    if (record == nullptr) {
      m_Modules.push_back(std::make_unique<qel_CGuiModHostModule>(folder));
      record = m_Modules.back().get();
    }
    record->m_Reason = "cannot read the modules folder (" +
                       std::string(std::strerror(errno)) + ")";
    return 0;
  }
  std::vector<std::string> names;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.empty() || name[0] == '.' || !EndsWith(name, ".so")) continue;
    struct stat st;
    const std::string path = folder + "/" + name;
    // stat follows links, so a link to a library counts, while a folder named "x.so" does not.
    if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
      names.push_back(path);
  }
  closedir(dir);
  // readdir gives no fixed order. Sorting decides which of two modules claiming the same kind name
  // wins: the earlier path loads, the later one is refused.
  std::sort(names.begin(), names.end());
  int loaded = 0;
  for (const std::string& path : names) {
    qel_CGuiModHostModule* before = ModHostFind(path);
    // ModHostLoadFile also returns records that were loaded before, and those must not be counted.
    // With three files, one loaded earlier and one refused, the result is 1.
    const bool wasLoaded = before != nullptr && before->ModIsLoaded();
    if (ModHostLoadFile(path)->ModIsLoaded() && !wasLoaded) ++loaded;
  }
  return loaded;
}

bool qel_CGuiModHost::Replaces(const qel_CGuiModHostImage& image,
                               const qel_CGuiModHostModule& other,
                               const std::string& overFolder) const {
  if (overFolder.empty() || !other.ModIsLoaded() || other.m_Name != image.name)
    return false;
  const std::string real = RealPath(other.m_File);
  const std::size_t slash = real.rfind('/');
  return slash != std::string::npos && real.substr(0, slash) == RealPath(overFolder);
}

qel_CGuiModHostModule* qel_CGuiModHost::ModHostLoadOver(
    const std::string& file, const std::string& folder) {
  qel_CGuiModHostModule* record = ModHostFind(file);
  if (record != nullptr && record->ModIsLoaded()) return record;
  if (record == nullptr) {
    m_Modules.push_back(std::make_unique<qel_CGuiModHostModule>(file));
    record = m_Modules.back().get();
  }
  if (record->m_StaysMapped) {
    record->m_State = qel_CGuiModHostModule::kRefused;
    record->m_Reason = kStaysMapped;
    return record;
  }
  std::string name;
  std::string reason;
  auto image = Open(file, record, name, reason, folder);
  qel_CGuiModHostModule* replaced = nullptr;
  for (const auto& other : m_Modules)
    if (image != nullptr && other.get() != record && Replaces(*image, *other, folder))
      replaced = other.get();
  if (replaced != nullptr && m_Client != nullptr &&
      !m_Client->ModHostMayUnload(replaced, reason)) {
    reason = "it would replace " + replaced->m_File + ", held back: " + reason;
    std::string ignored;
    qel_GuiModHostCloseImage(std::move(image), ignored);
  }
  record->m_Reason = reason;
  record->m_Replaces.clear();
  if (image == nullptr) {
    record->m_State = qel_CGuiModHostModule::kRefused;
    return record;
  }
  if (replaced != nullptr) {
    Unload(replaced, false);
    replaced->m_Reason = "replaced by " + file;
    record->m_Replaces = replaced->m_File;
    // The new build takes the replaced one's place in the load order.
    auto at = std::find_if(m_Modules.begin(), m_Modules.end(),
                           [record](const auto& m) { return m.get() == record; });
    std::unique_ptr<qel_CGuiModHostModule> moved = std::move(*at);
    m_Modules.erase(at);
    auto after = std::find_if(m_Modules.begin(), m_Modules.end(),
                              [replaced](const auto& m) { return m.get() == replaced; });
    m_Modules.insert(after + 1, std::move(moved));
  }
  record->m_Image = std::move(image);
  record->m_Name = name;
  record->m_State = qel_CGuiModHostModule::kLoaded;
  record->m_Failure.clear();
  if (m_Client != nullptr) m_Client->ModHostLoaded(record);
  return record;
}

qel_CGuiModHostModule* qel_CGuiModHost::ModHostLoadFile(
    const std::string& file) {
  return ModHostLoadOver(file, std::string());  // over no folder: replaces nothing
}

bool qel_CGuiModHost::Unload(qel_CGuiModHostModule* module,
                             bool keepRecordState) {
  if (m_Client != nullptr) m_Client->ModHostUnloading(module);
  std::string reason;
  const bool pinned = module->ModIsPinned();
  const bool unloaded =
      qel_GuiModHostCloseImage(std::move(module->m_Image), reason);
  if (!unloaded && pinned) module->m_StaysMapped = true;
  if (!keepRecordState) {
    module->m_State = qel_CGuiModHostModule::kUnloaded;
    module->m_Reason = reason;
    module->m_Failure.clear();
  }
  return unloaded;
}

bool qel_CGuiModHost::ModHostUnload(qel_CGuiModHostModule* module) {
  if (module == nullptr || !module->ModIsLoaded()) return false;
  std::string reason;
  if (m_Client != nullptr && !m_Client->ModHostMayUnload(module, reason)) {
    module->m_Reason = "unload held back: " + reason;
    return false;
  }
  return Unload(module, false);
}

bool qel_CGuiModHost::ModHostReload(qel_CGuiModHostModule* module) {
  if (module == nullptr) return false;
  if (!module->ModIsLoaded()) return ModHostLoadFile(module->m_File)->ModIsLoaded();
  if (module->ModIsPinned()) {
    // Its code stays whatever happens: a new build would run beside it.
    module->m_Reason = "reload held back: its code cannot be unloaded (GNU "
                       "unique symbols), so its new build loads only after a "
                       "restart; rebuild it with qelcore_add_module";
    return false;
  }
  std::string reason;
  if (m_Client != nullptr && !m_Client->ModHostMayUnload(module, reason)) {
    module->m_Reason = "reload held back: " + reason;
    return false;
  }
  std::string name;
  auto fresh = Open(module->m_File, module, name, reason);
  if (fresh == nullptr) {
    module->m_Reason = "its new build was refused, the previous one stays: " +
                       reason;
    return false;
  }
  Unload(module, true);
  module->m_Image = std::move(fresh);
  module->m_Name = name;
  module->m_State = qel_CGuiModHostModule::kLoaded;
  module->m_Reason.clear();
  module->m_Failure.clear();
  if (m_Client != nullptr) m_Client->ModHostLoaded(module);
  return true;
}

bool qel_CGuiModHost::ModHostMarkFailed(qel_CGuiModHostModule* module,
                                        const std::string& failure) {
  if (module == nullptr || !module->ModIsLoaded() || module->ModIsFailed())
    return false;
  module->m_Failure = failure.empty() ? std::string("an operation threw") : failure;
  return true;
}

// ModHostMayUnload is not asked here: the client is told of each unload but cannot hold it back,
// which the destructor depends on.
void qel_CGuiModHost::ModHostUnloadAll() {
  for (auto it = m_Modules.rbegin(); it != m_Modules.rend(); ++it)
    if ((*it)->ModIsLoaded()) Unload(it->get(), false);
}

qel_CGuiModHostModule* qel_CGuiModHost::ModHostGetAt(int idx) const {
  return idx >= 0 && idx < ModHostGetCnt()
             ? m_Modules[static_cast<std::size_t>(idx)].get()
             : nullptr;
}

qel_CGuiModHostModule* qel_CGuiModHost::ModHostFind(
    const std::string& file) const {
  const std::string real = RealPath(file);
  // Real paths are worked out afresh at each call, so a link that now points elsewhere changes the
  // match. The plain text comparison comes first and spares that work.
  for (const auto& module : m_Modules)
    if (module->m_File == file || RealPath(module->m_File) == real)
      return module.get();
  return nullptr;
}

void qel_CGuiModHost::ModHostCollectIlks(
    qel_CUtilPtrArray<qel_CGuiInterfIlk>& result) const {
  for (const qel_EGuiInterfPrecedence level :
       {qel_kGuiInterfPrecedenceSpecific, qel_kGuiInterfPrecedenceGeneral,
        qel_kGuiInterfPrecedenceFallback})
    for (const auto& module : m_Modules)
      if (module->ModGetPrecedence() == level)
        for (int i = 0; i < module->ModGetIlkCnt(); ++i)
          result.InsertBack(module->ModGetIlkAt(i));
}

qel_CGuiModHostModule* qel_CGuiModHost::ModHostModuleOfIlk(
    const qel_CGuiInterfIlk* ilk) const {
  if (ilk == nullptr) return nullptr;
  for (const auto& module : m_Modules)
    for (int i = 0; i < module->ModGetIlkCnt(); ++i)
      if (module->ModGetIlkAt(i) == ilk) return module.get();
  return nullptr;
}
