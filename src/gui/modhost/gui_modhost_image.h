// qel_CGuiModHostImage: one loaded build of a module file (internal to the
// host library).
//
// Open reads the file and checks its stamp, loads the library, checks its
// info and makes its kinds; it returns
// null, with the reason, when anything fails, having released what it made
// and unloaded the code. Close releases the kinds and unloads the code, or
// keeps the code mapped for good when a kind outlives the release.
#ifndef QEL_GUI_MODHOST_GUI_MODHOST_IMAGE_H
#define QEL_GUI_MODHOST_GUI_MODHOST_IMAGE_H

#include <memory>
#include <string>
#include <vector>

#include "gui/interf/gui_interf_ilk.h"
#include "gui/interf/gui_interf_module.h"
#include "util/base/util_ptrarray.h"

// What a module's dynamic symbol table exports beyond its entry points
// (the QEL_GUI_INTERF_MODULE_PREFIX symbols, and what the linker makes in
// every library), and its GNU unique symbols, which keep the library
// mapped after the last dlclose. The names are the first of each found.
struct qel_CGuiModHostExports {
  int extra = 0;
  int unique = 0;
  std::string firstExtra;
  std::string firstUnique;
};

struct qel_CGuiModHostImage {
  void* handle = nullptr;
  std::string loadedPath;  // what the loader was given: the file or a copy
  // The in-memory private copy loaded through /proc/self/fd/<copyFd>, or
  // -1. Closed with the code; kept open for good when the code stays
  // mapped, so that the loader never takes a later copy for this one.
  int copyFd = -1;
  const void* base = nullptr;  // the image's load address
  std::string name;
  // How specific its kinds are (qel_GuiInterfModulePrecedenceOf its info).
  qel_EGuiInterfPrecedence precedence = qel_kGuiInterfPrecedenceGeneral;
  std::unique_ptr<qel_CUtilPtrArray<qel_CGuiInterfIlk>> ilks;
  std::vector<std::string> ilkNames;  // GetDesc of each kind, in order
  qel_CGuiModHostExports exports;     // read from the file before loading
  // The module's file as given to the host, told to the module through its
  // info's `installedFile`, which `fileSlot` points to (null: not asked).
  std::string installedFile;
  const char** fileSlot = nullptr;

  bool OwnsAddress(const void* address) const;
};

// How a file is loaded.
struct qel_CGuiModHostOpenOptions {
  bool copy = true;   // from an in-memory private copy of the bytes read
  bool trial = true;  // a new build is first tried in a child process
  std::string trialCacheDir;  // empty: the user's cache folder
};

// Reads `file` (gui_modhost_file.h), checks its stamp, tries a new build
// in a child process (gui_modhost_trial.h), loads it and makes its kinds.
// Null with `reason` on refusal. `leadsTo` is the real path when `file` is
// a link, else empty.
std::unique_ptr<qel_CGuiModHostImage> qel_GuiModHostOpenImage(
    const std::string& file, const qel_CGuiModHostOpenOptions& options,
    std::string& reason, std::string& leadsTo);

// Whether the bytes of an ELF file hold all that its loadable segments
// need; loading a file cut short would fault in the loader. False with
// `reason` when they do not.
bool qel_GuiModHostSegmentsPresent(const std::string& bytes,
                                   std::string& reason);

// Whether the bytes are a 64-bit ELF file of this machine's byte order.
bool qel_GuiModHostIsNativeElf(const std::string& bytes);

// Reads the module's stamp (QEL_GUI_INTERF_MODULE) from the bytes of its
// file without loading it; false when the file has none.
bool qel_GuiModHostReadStamp(const std::string& bytes,
                             qel_CGuiInterfModuleStamp& stamp);

// Reads the exports from the bytes of a module file without loading it;
// false (and nothing counted) when the file is not a native ELF or its
// symbol table cannot be read.
bool qel_GuiModHostReadExports(const std::string& bytes,
                               qel_CGuiModHostExports& exports);

// Releases the kinds and unloads the code. False, with `reason`, when the
// code had to stay mapped.
bool qel_GuiModHostCloseImage(std::unique_ptr<qel_CGuiModHostImage> image,
                              std::string& reason);

#endif
