// qel_CGuiModHost: loads modules (gui/interf/gui_interf_module.h), checks
// them, offers their kinds, and unloads and reloads them.
//
// Loading a file: the host checks who may change the file and its folder,
// and its size, before it reads it (gui_modhost_file.h); reads it and
// checks the module's stamp in its bytes (found as the loader finds
// symbols, through the dynamic segment, so without section headers too),
// so that a module built for another engine or interface is refused before
// the loader runs any of its code; tries a build it has not seen pass
// before in a child process (gui_modhost_trial.h), so that a crash, an
// abort or an exit() in its static initialisers or entry point ends the
// child, not the editor; then it loads the library (from an in-memory
// private copy of those bytes, by default, so that a rebuild may overwrite
// the file while it is loaded, and a reload never gets the old image
// back), finds the entry point and reads the module's info. It refuses,
// with one line naming the file and the reason:
// - a file that another user could have changed (it, or its folder, is
//   theirs or writable by them without the sticky bit), or that is larger
//   than a module may be;
// - a file without a stamp that can be read without loading it;
// - a build whose trial load crashed, aborted, exited (the signal or the
//   exit code named) or hung;
// - a file cut short (its segments need more bytes than it has: loading it
//   would fault), or that is not a loadable library (the loader's message);
// - a library without the entry point;
// - an entry point that throws or reports an info layout it cannot read;
// - a module built for another engine build signature (both named);
// - a module of an incompatible interface version (both named);
// - a module whose kind creation fails or throws (the exception's text);
// - a kind without a name, or with a name another loaded kind has.
// A refused file leaves nothing behind: its kinds are released and its code
// unloaded before the load returns. The host goes on with the next file.
// A file given as a link is named with where it leads in its line.
//
// Unloading: the client may hold it back (ModHostMayUnload); otherwise it is
// told to end every view and release every node of the module
// (ModHostUnloading), then the host releases the kinds and unloads the code.
// When a kind is still alive after that (someone kept a reference), the
// code stays mapped for the rest of the process instead, and the reason
// says so: no object of the module is ever left without its code.
//
// Reloading loads the file's new build first and, only when it passes every
// check, unloads the old one and puts the new one in its place; a refused
// new build leaves the old one running.
//
// Modules are built with -fno-gnu-unique under GCC and export only their
// entry points (qelcore_add_module does both), so that unloading really
// removes them. The host reads a module's dynamic symbols before loading
// it; a module built otherwise loads with a warning in its record
// (ModGetWarning). One with GNU unique symbols cannot be unloaded: its
// reload is held back, and once it was unloaded its file is not loaded
// again, each time with a reason saying that a restart is needed, so that
// no second copy is ever mapped beside the first.
//
// Ownership: the client is borrowed and must outlive the host, or be
// replaced with SetClient(nullptr) first. Records (qel_CGuiModHostModule)
// belong to the host.
//
// Threading: the GUI thread.
#ifndef QEL_GUI_MODHOST_GUI_MODHOST_HOST_H
#define QEL_GUI_MODHOST_GUI_MODHOST_HOST_H

#include <memory>
#include <string>
#include <vector>

#include "gui/modhost/gui_modhost_api.h"
#include "gui/modhost/gui_modhost_client.h"
#include "gui/modhost/gui_modhost_module.h"
#include "util/base/util_ptrarray.h"

class qel_CGuiInterfIlk;

class QEL_GUI_MODHOST_API qel_CGuiModHost {
 public:
  // `client` is borrowed; null: modules go without asking anyone.
  explicit qel_CGuiModHost(qel_CGuiModHostClient* client = nullptr);
  // Unloads every loaded module (telling the client) and removes the
  // private copies.
  ~qel_CGuiModHost();
  qel_CGuiModHost(const qel_CGuiModHost&) = delete;
  qel_CGuiModHost& operator=(const qel_CGuiModHost&) = delete;

  // Replaces the client; borrowed, null: modules go without asking anyone.
  void SetClient(qel_CGuiModHostClient* client) { m_Client = client; }
  // Whether to load from private copies (default true): in-memory files
  // (memfd_create) of the bytes checked, loaded through /proc/self/fd, so
  // no folder (TMPDIR or another) is needed. The first load also removes
  // the copy folders "qelcore-modules-<pid>-*" that earlier versions left
  // in $TMPDIR (or /tmp) for this user's ended processes. Off, the file
  // itself is loaded: it must not change while loaded.
  void SetLoadFromCopy(bool copy) { m_LoadFromCopy = copy; }
  // Whether a build not seen passing before is first tried in a child
  // process (default true; gui_modhost_trial.h).
  void SetTrialLoad(bool trial) { m_TrialLoad = trial; }
  // Where the builds that passed a trial are remembered; empty (the
  // default): $XDG_CACHE_HOME/qelcore/trial-loads (or ~/.cache/...).
  void SetTrialCacheDir(const std::string& dir) { m_TrialCacheDir = dir; }

  // Loads every regular file named *.so in `folder` (names starting with a
  // dot skipped), in name order. Returns the number loaded now; a folder
  // that cannot be read gets one refused record naming it.
  int ModHostLoadFolder(const std::string& folder);
  // Loads one file. Returns its record: loaded, or refused with the reason.
  // A file that is loaded already (same real path) is not loaded twice: its
  // record is returned as it is. A refused or unloaded file is tried again.
  qel_CGuiModHostModule* ModHostLoadFile(const std::string& file);
  // Loads `file` as ModHostLoadFile does, over the modules of `folder`: a
  // loaded module of `folder` with the same module name (ModGetName) is
  // replaced by it (a development build over the installed one). Its kind
  // names do not count as taken; once the new build passed every check
  // and the client let the old one go (ModHostMayUnload; held back, the
  // new one is refused and the old one stays), the old one is unloaded,
  // its reason "replaced by <file>", and the new record, whose line says
  // "replaces <old file>", takes its place in the order of the records.
  qel_CGuiModHostModule* ModHostLoadOver(const std::string& file,
                                         const std::string& folder);
  // Unloads a loaded module. False, with the reason in its record, when the
  // client held it back or its code had to stay mapped.
  bool ModHostUnload(qel_CGuiModHostModule* module);
  // Loads the module's file again, replacing the loaded build only when the
  // new one passes every check (see above); a module that is not loaded is
  // simply loaded. False, with the reason in the record, when the client
  // held it back or the new build was refused.
  bool ModHostReload(qel_CGuiModHostModule* module);
  // Unloads every loaded module, last loaded first.
  void ModHostUnloadAll();
  // Marks a loaded module failed with `failure` (one line, no file name):
  // its client found that an operation of its code threw. Only the first
  // failure is kept; false when the module is not loaded or had failed
  // already, true when this is its first failure.
  bool ModHostMarkFailed(qel_CGuiModHostModule* module,
                         const std::string& failure);

  // Records, in the order their files were first given; one loaded over
  // another (ModHostLoadOver) stands right after the one it replaced.
  int ModHostGetCnt() const { return static_cast<int>(m_Modules.size()); }
  // Record `idx` (0-based), owned by the host; null out of range.
  qel_CGuiModHostModule* ModHostGetAt(int idx) const;
  // The record of `file` (same real path), or null.
  qel_CGuiModHostModule* ModHostFind(const std::string& file) const;
  // Appends the kinds of every loaded module in detection order: level by
  // level (specific, general, fallback: ModGetPrecedence), and within a
  // level module by module in the order of the records, each module's kinds
  // in the order it added them.
  void ModHostCollectIlks(qel_CUtilPtrArray<qel_CGuiInterfIlk>& result) const;
  // The loaded module that `ilk` belongs to, or null.
  qel_CGuiModHostModule* ModHostModuleOfIlk(const qel_CGuiInterfIlk* ilk) const;

 private:
  std::unique_ptr<qel_CGuiModHostImage> Open(const std::string& file,
                                             qel_CGuiModHostModule* self,
                                             std::string& name,
                                             std::string& reason,
                                             const std::string& overFolder = std::string());
  // Whether `image`, loaded over `overFolder`, replaces `other`.
  bool Replaces(const qel_CGuiModHostImage& image,
                const qel_CGuiModHostModule& other,
                const std::string& overFolder) const;
  bool Unload(qel_CGuiModHostModule* module, bool keepRecordState);
  // Removes the copy folders of earlier versions' ended processes, once.
  void RemoveLeftovers();

  qel_CGuiModHostClient* m_Client;
  bool m_LoadFromCopy = true;
  bool m_TrialLoad = true;
  std::string m_TrialCacheDir;
  bool m_LeftoversDone = false;
  std::vector<std::unique_ptr<qel_CGuiModHostModule>> m_Modules;
};

#endif
