// qel_CGuiModHostModule: the host's record of one module file: what was
// loaded from it, or why it was refused.
//
// Owned by the qel_CGuiModHost that made it; the pointer stays valid until
// that host is destroyed (a refused, unloaded or reloaded file keeps its
// record). Every text is the host's copy. Kinds are borrowed: they live
// while the module is loaded, or while someone holds a counted reference.
//
// Threading: the GUI thread.
#ifndef QEL_GUI_MODHOST_GUI_MODHOST_MODULE_H
#define QEL_GUI_MODHOST_GUI_MODHOST_MODULE_H

#include <memory>
#include <string>

#include "gui/interf/gui_interf_module.h"
#include "gui/modhost/gui_modhost_api.h"

class qel_CGuiInterfIlk;
struct qel_CGuiModHostImage;

class QEL_GUI_MODHOST_API qel_CGuiModHostModule {
 public:
  // Where the record stands.
  enum State {
    kLoaded,    // its code is loaded and its kinds are offered
    kRefused,   // the last load of the file was refused (see ModGetReason)
    kUnloaded,  // unloaded on request
  };

  // A record of `file`; nothing is loaded until the host loads it.
  explicit qel_CGuiModHostModule(const std::string& file);
  ~qel_CGuiModHostModule();
  qel_CGuiModHostModule(const qel_CGuiModHostModule&) = delete;
  qel_CGuiModHostModule& operator=(const qel_CGuiModHostModule&) = delete;

  // The file as it was given to the host.
  const std::string& ModGetFile() const { return m_File; }
  // Where the record stands.
  State ModGetState() const { return m_State; }
  // Whether the module is loaded (state kLoaded).
  bool ModIsLoaded() const { return m_State == kLoaded; }
  // The module's own name, from its entry point; empty when the file was
  // refused before it could be read.
  const std::string& ModGetName() const { return m_Name; }
  // How specific the module's kinds are, as its info declares (general for
  // a module that declares nothing); general when not loaded.
  qel_EGuiInterfPrecedence ModGetPrecedence() const;
  // Why the last load, unload or reload did not happen as asked (one line,
  // no file name); empty when it did. A refused reload keeps the previous
  // build loaded and says so here.
  const std::string& ModGetReason() const { return m_Reason; }
  // What is wrong with how the module was built, read from its file's
  // dynamic symbols, as one line ending "rebuild it with
  // qelcore_add_module": GNU unique symbols, which keep its code mapped for
  // good once loaded (it cannot be unloaded, and a reload needs a restart),
  // or exports beyond its entry points. Empty for a module built right,
  // and when not loaded.
  std::string ModGetWarning() const;
  // The file of the module it replaced when it was loaded over the modules
  // folder (qel_CGuiModHost::ModHostLoadOver); empty otherwise.
  const std::string& ModGetReplaced() const { return m_Replaces; }
  // Whether the module's code cannot be unloaded (GNU unique symbols); false
  // when not loaded.
  bool ModIsPinned() const;
  // The number of dynamic symbols it exports beyond its entry points; 0
  // when not loaded.
  int ModGetExtraExportCnt() const;
  // Where the file leads, when it was a link at its last load; else empty.
  const std::string& ModGetLeadsTo() const { return m_LeadsTo; }
  // One line for people: "<file>: loaded '<name>' (kinds: A, B)",
  // "<file>: refused: <reason>", "<file>: unloaded" (a link's file as
  // "<file> (a link to <real path>)"); a loaded module's line goes on
  // "; replaces <file>" when it replaced another at its load, "; warning:
  // <ModGetWarning>" when there is one, and "; failed: <failure>" once it
  // failed.
  std::string ModGetLine() const;
  // Whether the loaded module's code failed since it was loaded (an
  // exception left one of its operations); it stays loaded, so that it can
  // be unloaded or reloaded. A load, reload or unload clears it.
  bool ModIsFailed() const { return !m_Failure.empty(); }
  // The first failure, one line without the file name ("CreateNode of kind
  // 'A' threw: ..."); empty when none.
  const std::string& ModGetFailure() const { return m_Failure; }

  // Number of loaded kinds; 0 when not loaded.
  int ModGetIlkCnt() const;
  // Loaded kind `idx`, in the order the module added them, borrowed; null
  // out of range or when not loaded.
  qel_CGuiInterfIlk* ModGetIlkAt(int idx) const;
  // The kind's name: its GetDesc, unique among the host's loaded kinds.
  std::string ModGetIlkName(int idx) const;

  // Whether `address` lies in the module's loaded code or data.
  bool ModOwnsAddress(const void* address) const;
  // Whether the polymorphic object at `object` has its most derived class
  // in the module (its virtual table is the module's): such an object must
  // be gone before the module unloads. False for null.
  bool ModOwnsObject(const void* object) const;

 private:
  friend class qel_CGuiModHost;

  std::string m_File;
  std::string m_Name;
  std::string m_Reason;
  std::string m_Failure;
  // Where the file leads when it is a link (its last load), else empty.
  std::string m_LeadsTo;
  State m_State = kRefused;
  // A build of the file that cannot be unloaded stays mapped: loading the
  // file again would map a second copy beside it.
  bool m_StaysMapped = false;
  // The file of the module this one replaced when loaded (ModHostLoadOver).
  std::string m_Replaces;
  std::unique_ptr<qel_CGuiModHostImage> m_Image;
};

#endif
