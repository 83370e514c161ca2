#include "modsession/editor_modules.h"

#include <wx/timer.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "base/editor_heap.h"
#include "env/editor_env.h"
#include "gui/modhost/gui_modhost_module.h"

namespace fs = std::filesystem;

namespace {

// Sets a flag for the scope's duration.
class Busy {
 public:
  explicit Busy(bool& flag) : m_Flag(flag) { m_Flag = true; }
  ~Busy() { m_Flag = false; }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;

 private:
  bool& m_Flag;
};

// How often a module's file is looked at while reloading on change.
const int kReloadCheckMs = 1000;

}  // namespace

qel_CEditorModules::qel_CEditorModules(qel_CEditorEnv* env, qel_CEditorShell* shell)
    : m_Env(env), m_Shell(shell), m_Host(this) {
  AddLive(this);
}

qel_CEditorModules::~qel_CEditorModules() {
  ReloadOnChange(false);
  // The host's own clean-up must not call back into a half-destroyed client.
  UnloadAll();
  m_Host.SetClient(nullptr);
  RemoveLive(this);
}

void qel_CEditorModules::ReloadOnChange(bool on) {
  // A timer of its own: no window needs to be told.
  class ReloadTimer : public wxTimer {
   public:
    explicit ReloadTimer(qel_CEditorModules* modules) : m_Modules(modules) {}
    void Notify() override {
      if (m_Modules->ReloadChanged() > 0)
        m_Modules->m_Shell->ShellSetStatus("a module was rebuilt: reloaded");
    }

   private:
    qel_CEditorModules* m_Modules;
  };
  if (on && m_ReloadTimer == nullptr) {
    m_ReloadTimer.reset(new ReloadTimer(this));
    m_ReloadTimer->Start(kReloadCheckMs);
  } else if (!on && m_ReloadTimer != nullptr) {
    m_ReloadTimer->Stop();
    m_ReloadTimer.reset();
  }
}

std::string qel_CEditorModules::DefaultFolder(const std::string& exe) {
  const fs::path dir = fs::path(exe).parent_path();
  std::error_code error;
  if (fs::is_directory(dir / "modules", error)) return (dir / "modules").string();
  return (dir / QEL_EDITOR_MODULES_REL).lexically_normal().string();
}

const std::vector<std::string>& qel_CEditorModules::OwnModules() {
  static const std::vector<std::string> own = {"folder.so", "text.so", "binary.so"};
  return own;
}

void qel_CEditorModules::Load(const std::vector<std::string>& files,
                              const std::string& folder) {
  if (m_Busy) return;
  Busy busy(m_Busy);
  if (!folder.empty()) {
    m_Folder = folder;
    // The editor's own first: their kind names are never taken by another.
    std::error_code error;
    for (const std::string& own : OwnModules())
      if (fs::is_regular_file(fs::path(folder) / own, error))
        m_Host.ModHostLoadFile((fs::path(folder) / own).string());
    m_Host.ModHostLoadFolder(folder);
  }
  for (const std::string& file : files) {
    // A development build of a folder's module replaces it, said here once.
    const qel_CGuiModHostModule* module =
        folder.empty() ? m_Host.ModHostLoadFile(file) : m_Host.ModHostLoadOver(file, folder);
    if (module->ModIsLoaded() && !module->ModGetReplaced().empty())
      std::fprintf(stderr, "note: %s replaces %s (module '%s')\n", file.c_str(),
                   module->ModGetReplaced().c_str(), module->ModGetName().c_str());
  }
  Settle();
}

int qel_CEditorModules::ReloadAll() {
  if (m_Busy) return 0;
  Busy busy(m_Busy);
  // One question for the unsaved documents of every module; those still
  // unsaved afterwards (Cancel, a failed save) hold their modules back
  // without a second question.
  const std::vector<std::string> paths =
      m_Env->DirtyPathsOf([this](const void* object) {
        for (int i = 0; i < m_Host.ModHostGetCnt(); ++i) {
          const qel_CGuiModHostModule* module = m_Host.ModHostGetAt(i);
          if (module->ModIsLoaded() && module->ModOwnsObject(object)) return true;
        }
        return false;
      });
  std::string reason;
  if (m_Shell->ShellAskUnsaved(paths, "reloading the modules", reason) ==
      qel_CEditorShell::Answer::kDiscarded)
    m_Env->DiscardPaths(paths);
  Busy asked(m_Asked);
  int reloaded = 0;
  for (int i = 0; i < m_Host.ModHostGetCnt(); ++i) {
    qel_CGuiModHostModule* module = m_Host.ModHostGetAt(i);
    if (!module->ModIsLoaded()) continue;
    m_Doing = "reloading";
    if (m_Host.ModHostReload(module)) ++reloaded;
  }
  Settle();
  return reloaded;
}

int qel_CEditorModules::ReloadChanged() {
  if (m_Busy) return 0;
  Busy busy(m_Busy);
  int reloaded = 0;
  bool tried = false;
  for (int i = 0; i < m_Host.ModHostGetCnt(); ++i) {
    qel_CGuiModHostModule* module = m_Host.ModHostGetAt(i);
    const std::string& file = module->ModGetFile();
    if (!module->ModIsLoaded()) continue;
    const Stamp now = StampOf(file);
    if (now == m_Loaded[file] || now.size < 0) {
      m_Seen.erase(file);
      continue;
    }
    // A build still being written changes between two checks: wait.
    const auto seen = m_Seen.find(file);
    if (seen == m_Seen.end() || !(seen->second == now)) {
      m_Seen[file] = now;
      continue;
    }
    m_Seen.erase(file);
    m_Doing = "reloading";
    tried = true;
    if (m_Host.ModHostReload(module)) ++reloaded;
    // Held back or refused, this build is not offered again: the next
    // build, or Modules > Reload, tries once more.
    m_Loaded[file] = now;
  }
  if (tried) Settle();
  return reloaded;
}

bool qel_CEditorModules::Reload(qel_CGuiModHostModule* module) {
  return One(module, true);
}

bool qel_CEditorModules::Unload(qel_CGuiModHostModule* module) {
  return One(module, false);
}

bool qel_CEditorModules::One(qel_CGuiModHostModule* module, bool reload) {
  if (m_Busy) return false;
  Busy busy(m_Busy);
  m_Doing = reload ? "reloading" : "unloading";
  const bool done =
      reload ? m_Host.ModHostReload(module) : m_Host.ModHostUnload(module);
  Settle();
  return done;
}

void qel_CEditorModules::UnloadAll() {
  m_Closing = true;
  m_Host.ModHostUnloadAll();
  m_Closing = false;
  m_Loaded.clear();
  m_Seen.clear();
}

int qel_CEditorModules::LoadedCnt() const {
  int loaded = 0;
  for (int i = 0; i < m_Host.ModHostGetCnt(); ++i)
    if (m_Host.ModHostGetAt(i)->ModIsLoaded()) ++loaded;
  return loaded;
}

std::vector<std::string> qel_CEditorModules::Lines() const {
  std::vector<std::string> lines;
  for (int i = 0; i < m_Host.ModHostGetCnt(); ++i)
    lines.push_back(m_Host.ModHostGetAt(i)->ModGetLine());
  return lines;
}

void qel_CEditorModules::ModHostLoaded(qel_CGuiModHostModule* module) {
  if (m_Closing) return;
  // Said at each load, before it matters: at its unload or reload.
  const std::string warning = module->ModGetWarning();
  if (!warning.empty())
    std::fprintf(stderr, "warning: %s: %s\n", module->ModGetFile().c_str(), warning.c_str());
  m_Changed = true;
  Register();
}

void qel_CEditorModules::Register() {
  qel_CUtilPtrArray<qel_CGuiInterfIlk> ilks;
  m_Host.ModHostCollectIlks(ilks);
  std::vector<unsigned> levels;
  std::unordered_map<const qel_CGuiInterfIlk*, int> owners;
  for (int i = 0; i < ilks.GetCnt(); ++i) {
    const qel_CGuiInterfIlk* ilk = ilks.GetAt(i);
    const qel_CGuiModHostModule* module = m_Host.ModHostModuleOfIlk(ilk);
    levels.push_back(module != nullptr ? module->ModGetPrecedence()
                                       : qel_kGuiInterfPrecedenceGeneral);
    if (module == nullptr) continue;
    const auto known = m_Owners.find(ilk);
    if (known != m_Owners.end()) {
      owners.insert(*known);
      continue;
    }
    std::string kind;
    for (int k = 0; k < module->ModGetIlkCnt(); ++k)
      if (module->ModGetIlkAt(k) == ilk) kind = module->ModGetIlkName(k);
    owners[ilk] = qel_CEditorHeap::AddOwner("module '" + module->ModGetName() + "' (" +
                                            fs::path(module->ModGetFile()).filename().string() +
                                            "), kind '" + kind + "'");
  }
  // A kind gone (its module unloaded) has no owner: its address may be
  // another's later. What it left keeps its owner's name.
  m_Owners = owners;
  m_Env->SetIlks(ilks, levels);
}

std::vector<std::string> qel_CEditorModules::OrderLines() const {
  qel_CUtilPtrArray<qel_CGuiInterfIlk> ilks;
  m_Host.ModHostCollectIlks(ilks);
  std::vector<std::string> lines;
  unsigned level = 0;
  for (int i = 0; i < ilks.GetCnt(); ++i) {
    const qel_CGuiModHostModule* module = m_Host.ModHostModuleOfIlk(ilks.GetAt(i));
    if (module == nullptr) continue;
    std::string name;
    for (int k = 0; k < module->ModGetIlkCnt(); ++k)
      if (module->ModGetIlkAt(k) == ilks.GetAt(i)) name = module->ModGetIlkName(k);
    const unsigned at = module->ModGetPrecedence();
    if (lines.empty() || at != level)
      lines.push_back(std::string(qel_GuiInterfPrecedenceName(at)) + ":");
    level = at;
    lines.back() += (lines.back().back() == ':' ? " " : ", ") + name + " (" +
                    module->ModGetName() + ")";
  }
  return lines;
}

bool qel_CEditorModules::ModHostMayUnload(qel_CGuiModHostModule* module,
                                          std::string& reason) {
  if (m_Closing) return true;  // the project is closed: nothing is unsaved
  const std::vector<std::string> paths = m_Env->DirtyPathsOf(
      [module](const void* object) { return module->ModOwnsObject(object); });
  if (paths.empty()) return true;
  // Asked already (ReloadAll): what is still unsaved keeps the module.
  if (m_Asked) {
    reason = qel_CEditorShell::UnsavedReason(paths);
    return false;
  }
  const std::string action = std::string(m_Doing) + " module '" + module->ModGetName() + "'";
  const qel_CEditorShell::Answer answer = m_Shell->ShellAskUnsaved(paths, action, reason);
  if (answer == qel_CEditorShell::Answer::kCancelled) return false;
  if (answer == qel_CEditorShell::Answer::kDiscarded) m_Env->DiscardPaths(paths);
  return true;
}

void qel_CEditorModules::ModHostUnloading(qel_CGuiModHostModule* module) {
  const qel_CEditorShell::ModuleTest of = [module](const void* object) {
    return module->ModOwnsObject(object);
  };
  m_Changed = true;
  // The tree as it was before the first view or node goes (it holds less
  // after), with the tabs open then, which open again once the modules
  // settle.
  if (!m_Kept) {
    m_Kept = true;
    m_KeptTree = m_Shell->ShellTreeState();
  }
  m_Env->CloseModuleViews(of);
  m_Shell->ShellDropNodes(of);
  m_Env->DropModuleIlks(of);
  m_Loaded.erase(module->ModGetFile());
}

qel_CEditorModules::Stamp qel_CEditorModules::StampOf(const std::string& file) {
  struct stat info;
  Stamp stamp;
  if (::stat(file.c_str(), &info) != 0) return stamp;
  stamp.size = static_cast<long long>(info.st_size);
  stamp.time = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL +
               static_cast<long long>(info.st_mtim.tv_nsec);
  return stamp;
}

void qel_CEditorModules::Restamp() {
  for (int i = 0; i < m_Host.ModHostGetCnt(); ++i) {
    const qel_CGuiModHostModule* module = m_Host.ModHostGetAt(i);
    if (module->ModIsLoaded() && m_Loaded.count(module->ModGetFile()) == 0)
      m_Loaded[module->ModGetFile()] = StampOf(module->ModGetFile());
  }
}

void qel_CEditorModules::Settle() {
  Register();
  Restamp();
  // Every resource is detected again, by the kinds loaded now, with the
  // folders expanded and the path selected that the tree had before.
  if (m_Changed) m_Shell->ShellRefill(m_Kept ? m_KeptTree : m_Shell->ShellTreeState());
  m_Changed = false;
  m_Kept = false;
  m_KeptTree = qel_CEditorShell::TreeState();
  m_Shell->ShellCountsChanged();
}
