// qel_CEditorModules: the sample editor's modules, through the module host.
//
// At start-up the editor loads its own modules (OwnModules) from its
// modules folder, then the folder's other modules in name order, then the
// files given with --module. A given module of the same module name as one
// of the folder's replaces it (a development build over the installed one;
// said once, on stderr and in both lines); another whose kind name is
// taken is the one refused, never the editor's own. Detection asks the kinds level by level, as
// their modules declare (specific, general, fallback), and in load order
// within a level. A refused file is listed with its reason and loads
// nothing; the rest loads.
//
// The modules folder needs no setting: <exe dir>/modules in the build tree,
// or the installed place relative to the executable (QEL_EDITOR_MODULES_REL,
// compiled in).
//
// Unloading or reloading a module first asks, when files of its kinds have
// unsaved changes, as closing them would: save them, discard the changes
// (the files keep what is on disk), or keep the module. Kept (and always
// headless, where no one is asked), the module stays as it was and its line
// says why. Then the module's views end, the tree items of its nodes are
// deleted (their nodes with them), the environment forgets its kinds and
// owners, and the code goes; the tree is then filled anew, so every
// resource is detected again and bound to whichever kind claims it now.
// A reload loads the new build first: a refused one leaves the old running.
//
// Watching: when enabled, a module whose file changes (a new build) and
// then stays the same for one check is reloaded.
//
// Failing modules: every call of the editor into a module's code goes
// through Guard (editor_guard.h). An exception caught there marks the
// module failed, and its line "<file>: failed: <operation> of kind '<kind>'
// threw: <text>" goes once to the status bar, to Help > Modules (the
// module's line) and to the report (standard output headless, standard
// error with a window). A failed module stays loaded, so that the user can
// save its documents and unload or reload it, but its kinds detect, create
// and test nothing any more; the documents and the other modules are left
// as they were. An exception from an event handler of a module's window
// reaches the application's main-loop handler (editor_appbase.h), which
// reports it the same way and lets the editor run on.
//
// Ownership: the frame owns this object and outlives it; the environment and
// the shell are borrowed and outlive it; the host and its records belong to
// this object.
//
// Threading: the GUI thread.
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_MODULES_H
#define QEL_EXAMPLES_EDITOR_EDITOR_MODULES_H

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/editor_guard.h"
#include "env/editor_shell.h"
#include "gui/modhost/gui_modhost_host.h"

class qel_CEditorEnv;
class qel_CGuiInterfIlk;
class wxTimer;

class qel_CEditorModules : public qel_CGuiModHostClient, public qel_CEditorCallGuard {
 public:
  // `env` and `shell` are borrowed and outlive this object.
  qel_CEditorModules(qel_CEditorEnv* env, qel_CEditorShell* shell);
  ~qel_CEditorModules() override;
  qel_CEditorModules(const qel_CEditorModules&) = delete;
  qel_CEditorModules& operator=(const qel_CEditorModules&) = delete;

  // The modules folder of the editor whose executable is `exe`: the build
  // tree's <exe dir>/modules when it exists, else the installed one.
  static std::string DefaultFolder(const std::string& exe);
  // The file names of the editor's own modules in its modules folder, in
  // the order they load.
  static const std::vector<std::string>& OwnModules();

  // Loads the modules of `folder` (none when empty; the folder is then the
  // one Help > Modules names), the editor's own first, then `files`, and
  // registers the kinds of those that loaded; the tree is detected again.
  void Load(const std::vector<std::string>& files, const std::string& folder);
  // Reloads every loaded module; the number reloaded. The unsaved
  // documents of all of them are asked about once; a module whose
  // documents stay unsaved (Cancel, a failed save) is kept, its line says
  // why. Load, ReloadAll, ReloadChanged and Unload do nothing when called
  // while one of them runs (from a prompt's event loop).
  int ReloadAll();
  // Reloads the loaded modules whose file changed and then stayed the same
  // since the previous call; the number reloaded.
  int ReloadChanged();
  // Reloads `module` (loads it again when it is not loaded); false, with
  // the reason in its line, when held back or its new build was refused.
  bool Reload(qel_CGuiModHostModule* module);
  // Unloads `module`; false, with the reason in its line, when held back.
  bool Unload(qel_CGuiModHostModule* module);
  // Unloads every module (when the editor closes; the project is closed).
  void UnloadAll();
  // While `on`, ReloadChanged runs every second (Modules > Reload on file
  // change); a reload says so in the status bar.
  void ReloadOnChange(bool on);
  bool IsReloadingOnChange() const { return m_ReloadTimer != nullptr; }

  qel_CGuiModHost& Host() { return m_Host; }
  const std::string& Folder() const { return m_Folder; }
  int LoadedCnt() const;
  // One line per module file: "<file>: loaded ..." or "<file>: refused: ...".
  std::vector<std::string> Lines() const;
  // The detection order of the loaded kinds, one line per level, most
  // specific first: "<level>: <kind> (<module>), ...".
  std::vector<std::string> OrderLines() const;

  // --- Failing modules (editor_modules_guard.cpp) ---------------------
  // Runs `call`, the operation `op` (its name, for the line) of the module
  // code behind `object` (a kind, node, view or panel; may be null) of kind
  // `ilk` (null when unknown). True when it returned; false when it threw:
  // the exception is caught here and the module marked failed (reported
  // once). The caller then answers as a refusal would.
  bool Guard(const void* object, const qel_CGuiInterfIlk* ilk, const char* op,
             qel_CEditorCallRef call) override;
  // Whether `ilk` is a kind of a failed module, which the editor asks for
  // nothing new (no detection, creation or self test). False for null.
  bool IsFailedIlk(const qel_CGuiInterfIlk* ilk) const override;
  // The failure lines reported so far, in order.
  const std::vector<std::string>& Failures() const { return m_Failures; }
  // The number of loaded modules marked failed.
  int FailedCnt() const;
  // For the application's event hooks: an event handler `functor` of
  // `handler` threw; the module whose code it is (if any, in any editor
  // alive) is noted for ReportMainLoopException. The first note stands
  // until it is reported or a guard catches the exception.
  static void NoteHandlerThrew(const void* handler, const void* functor);
  // Whether the event handler `functor` of `handler` is code of a loaded
  // module marked failed already (in any editor alive).
  static bool IsOfFailedModule(const void* handler, const void* functor);
  // Reports the exception the main loop caught (`what` its text, null when
  // of unknown type) against the module noted, or as the editor's own when
  // none was; false when no editor is alive to report it.
  static bool ReportMainLoopException(const char* what);

  // --- qel_CGuiModHostClient -----------------------------------------
  void ModHostLoaded(qel_CGuiModHostModule* module) override;
  bool ModHostMayUnload(qel_CGuiModHostModule* module,
                        std::string& reason) override;
  void ModHostUnloading(qel_CGuiModHostModule* module) override;

 private:
  // The file's size and change time, to notice a new build.
  struct Stamp {
    long long size = -1;
    long long time = -1;
    bool operator==(const Stamp& other) const {
      return size == other.size && time == other.time;
    }
  };
  static Stamp StampOf(const std::string& file);
  // Reloads or unloads one module, then settles.
  bool One(qel_CGuiModHostModule* module, bool reload);
  // After modules came or went: the kinds, the tree and the status bar.
  void Settle();
  // Hands the environment the loaded kinds in detection order, with their
  // levels.
  void Register();
  void Restamp();

  qel_CEditorEnv* m_Env;
  qel_CEditorShell* m_Shell;
  qel_CGuiModHost m_Host;
  std::string m_Folder;
  // What each loaded file looked like at its load, and a change seen by
  // the previous ReloadChanged that waits to stay the same.
  std::map<std::string, Stamp> m_Loaded;
  std::map<std::string, Stamp> m_Seen;
  // "reloading" or "unloading", for the question about unsaved documents.
  const char* m_Doing = "unloading";
  // Set while ReloadAll reloads, once it asked about every unsaved document.
  bool m_Asked = false;
  bool m_Closing = false;
  // Whether a module came or went since the tree was last filled; the tree
  // as it was before the first node of one went, to fill it again so.
  bool m_Changed = false;
  bool m_Kept = false;
  qel_CEditorShell::TreeState m_KeptTree;
  // Set while a load, unload or reload runs: a prompt's event loop may
  // fire the watch again, which then waits for the next check.
  bool m_Busy = false;
  // The heap owner of each registered kind (qel_CEditorHeap::AddOwner),
  // under which Guard runs the kind's calls.
  std::unordered_map<const qel_CGuiInterfIlk*, int> m_Owners;
  // Runs ReloadChanged while reloading on change.
  std::unique_ptr<wxTimer> m_ReloadTimer;

  // The loaded module of `object` or `ilk`, or null.
  qel_CGuiModHostModule* ModuleOf(const void* object,
                                  const qel_CGuiInterfIlk* ilk) const;
  // Marks `module` (null: unknown) failed with `failure` and reports its
  // line, once per module.
  void Fail(qel_CGuiModHostModule* module, const std::string& failure);
  // The editors alive, for the static hooks above.
  static void AddLive(qel_CEditorModules* modules);
  static void RemoveLive(qel_CEditorModules* modules);
  static void ClearNotes();

  std::vector<std::string> m_Failures;
  // Whether a module has been marked failed since the last unload.
  bool m_AnyFailed = false;
  // The module noted by NoteHandlerThrew, while one is.
  qel_CGuiModHostModule* m_Noted = nullptr;
};

#endif
