// The module convention: how a shared library hands its kinds to an editor.
//
// A module is a shared library that links qelcore_gui_interf and exports one
// extern "C" function, the entry point qel_GuiInterfModuleEntry, written by
// one line in one of its sources:
//
//   static void AddKinds(qel_CUtilPtrArray<qel_CGuiInterfIlk>& ilks) {
//     ilks.InsertBack(new MyKind);
//   }
//   QEL_GUI_INTERF_MODULE("my_module", AddKinds)
//
// The macro also exports the module's stamp, plain data a host reads from
// the file before loading it, and the entry point only returns the address
// of constant data, a qel_CGuiInterfModuleInfo, so a host can call it safely
// whatever the module was built for. The info carries what the module's
// compiler saw in these headers: the layout version of the info itself, the
// engine build signature (QEL_SYS_BUILD_SIGNATURE) and the interface
// version below. A host (qelcore_gui_modhost) compares them with its own,
// and only when all match does it call `addIlks`, the one function through
// which the module's own code runs. That call is wrapped: an exception
// thrown while the kinds are made is caught inside the module and reported
// as a failure with its text, and nothing the call made is kept.
//
// Loading a shared library runs its static initialisers before any entry
// point can be called. The stamp lets the host refuse a module built for
// another engine or interface before that (it is found through the dynamic
// segment, as the loader finds symbols, so a file without section headers
// shows it too; a file without one is refused), and a host may try a new
// build in a child process first (qelcore_gui_modhost does); still, keep
// them trivial (constant data), since they run before the kinds are
// checked.
//
// The ABI promise. A module keeps working, unrebuilt, with a library whose
// interface version has the same major number and a minor number at least
// its own. Such a library may only:
// - add exported classes, free functions and data;
// - add non-virtual member functions and static members;
// - change what a function does within its documented guarantee.
// Anything else changes the major number and old modules are refused: a
// changed, removed or reordered virtual operation, and an appended one too
// (a module's class lays out its own virtual operations after the base's),
// a changed size or member of an exported class, a changed signature, a
// removed symbol. A module whose minor number is above the library's was
// built against additions the library lacks, and is refused as well. The
// engine build signature must match exactly: it names the compiler,
// character width and configuration the engine's binaries were made for.
//
// Threading: the host loads modules and calls addIlks on the GUI thread.
#ifndef QEL_GUI_INTERF_GUI_INTERF_MODULE_H
#define QEL_GUI_INTERF_GUI_INTERF_MODULE_H

#include <cstddef>
#include <cstring>
#include <exception>

#include "gui/interf/gui_interf_ilk.h"
#include "sys/sys_versioncheck.h"
#include "util/base/util_ptrarray.h"

// The interface version of these headers (see the ABI promise above): the
// package's major and minor version, which follow the same rules (the build
// fails when they differ from project(VERSION)).
#define QEL_GUI_INTERF_IFACE_MAJOR 1
// The minor interface version (see QEL_GUI_INTERF_IFACE_MAJOR).
#define QEL_GUI_INTERF_IFACE_MINOR 0

// The layout version of qel_CGuiInterfModuleInfo. Fields are only ever
// appended (and `size` grows); a host reads the fields that `size` covers
// and takes the default of each field beyond it. Layout 1 ends at
// `addIlks`; layout 2 appends `precedence`, layout 3 `installedFile`.
#define QEL_GUI_INTERF_MODULE_ABI 3

// The name of the entry point, for dlsym.
#define QEL_GUI_INTERF_MODULE_ENTRY_NAME "qel_GuiInterfModuleEntry"
// The name of the stamp's data symbol, for finding it in the file.
#define QEL_GUI_INTERF_MODULE_STAMP_NAME "qel_GuiInterfModuleStamp"
// What the names of the entry point, the stamp and any later entry symbol
// start with: a module exports these and nothing else (qelcore_add_module
// does it), and a host warns of any other export.
#define QEL_GUI_INTERF_MODULE_PREFIX "qel_GuiInterfModule"
// The first bytes of every stamp.
#define QEL_GUI_INTERF_MODULE_STAMP_MAGIC "qelmod1"

extern "C" {

// How specific a module's kinds are, for detection: an editor asks the
// kinds of every loaded module level by level, specific first, and in load
// order within a level, so that a kind made for one format (a .json file, a
// PNG image) is asked before a kind that takes any text, and that one
// before a kind that takes whatever is left (any bytes). The first kind
// that claims a resource gets it.
enum qel_EGuiInterfPrecedence {
  // Claims one format, by its name or its bytes.
  qel_kGuiInterfPrecedenceSpecific = 1,
  // Claims a broad family of formats (any text document, say). The level of
  // a module that declares none (QEL_GUI_INTERF_MODULE, or one built with
  // layout 1 of the info).
  qel_kGuiInterfPrecedenceGeneral = 2,
  // Claims what no other kind takes (any bytes, any folder).
  qel_kGuiInterfPrecedenceFallback = 3
};

// Makes the module's kinds and appends them to `ilks` (one counted
// reference each). On failure (the module's code threw) it returns false,
// writes a zero-terminated reason of at most `errorSize` bytes into `error`,
// and leaves in `ilks` what it appended: the host releases it. Called at
// most once per load, only after the checks.
typedef bool (*qel_GuiInterfModuleAddIlksFunc)(
    qel_CUtilPtrArray<qel_CGuiInterfIlk>* ilks, char* error,
    std::size_t errorSize);

// What a module reports. Plain constant data: every text is a literal of
// the module, valid while the module is loaded.
struct qel_CGuiInterfModuleInfo {
  unsigned int size;          // sizeof(qel_CGuiInterfModuleInfo) when built
  unsigned int abi;           // QEL_GUI_INTERF_MODULE_ABI when built
  const char* signature;      // QEL_SYS_BUILD_SIGNATURE when built
  unsigned int ifaceMajor;    // QEL_GUI_INTERF_IFACE_MAJOR when built
  unsigned int ifaceMinor;    // QEL_GUI_INTERF_IFACE_MINOR when built
  const char* name;           // the module's name, for people
  qel_GuiInterfModuleAddIlksFunc addIlks;  // makes the module's kinds
  // Layout 2 on. A qel_EGuiInterfPrecedence value; a host reads any other
  // value, and a layout-1 info, as qel_kGuiInterfPrecedenceGeneral.
  unsigned int precedence;
  // Layout 3 on. Where the host writes, before it calls `addIlks`, the
  // path of the module's file as installed (not the private copy it
  // loaded), valid while the module is loaded, and null again before the
  // module goes; null: the module asks for nothing. The module reads it
  // through qel_GuiInterfModuleGetFile.
  const char** installedFile;
};

// The size of a layout-1 info: a host accepts any info at least this big.
#define QEL_GUI_INTERF_MODULE_INFO_SIZE_1 \
  (offsetof(qel_CGuiInterfModuleInfo, addIlks) + \
   sizeof(qel_GuiInterfModuleAddIlksFunc))

// The module's stamp: what the checks need, as plain bytes without
// pointers, exported as the data symbol qel_GuiInterfModuleStamp, so that a
// host reads it from the file and refuses a mismatched module before the
// loader has run any of its code (its static initialisers included).
struct qel_CGuiInterfModuleStamp {
  char magic[8];          // QEL_GUI_INTERF_MODULE_STAMP_MAGIC
  unsigned int abi;       // QEL_GUI_INTERF_MODULE_ABI when built
  unsigned int ifaceMajor;  // QEL_GUI_INTERF_IFACE_MAJOR when built
  unsigned int ifaceMinor;  // QEL_GUI_INTERF_IFACE_MINOR when built
  char signature[116];    // QEL_SYS_BUILD_SIGNATURE, zero-terminated
};

// The entry point's type: it returns the module's info, never null.
typedef const qel_CGuiInterfModuleInfo* (*qel_GuiInterfModuleEntryFunc)();

}  // extern "C"

// How the module's file variable is declared: hidden (never exported) and,
// where the compiler allows it, weak, so that code built without
// QEL_GUI_INTERF_MODULE (a test compiling a module's sources into itself)
// reads "no file" instead of failing to link.
#if defined(__GNUC__) || defined(__clang__)
#  define QEL_GUI_INTERF_MODULE_FILE_ATTR __attribute__((weak, visibility("hidden")))
#else
#  define QEL_GUI_INTERF_MODULE_FILE_ATTR
#endif

extern "C" {
// The module's own variable behind qel_GuiInterfModuleGetFile, defined by
// QEL_GUI_INTERF_MODULE and written by the host (`installedFile`).
extern QEL_GUI_INTERF_MODULE_FILE_ATTR const char* qel_GuiInterfModuleInstalledFile_;
}

// The module's file as the host was given it (its real path), not the
// private copy the host loaded: where it is installed, to find files
// installed beside it. Empty before the host loaded the module, after it
// unloaded it, with a host of layout 2 or older, or in code built without
// QEL_GUI_INTERF_MODULE. Never null.
inline const char* qel_GuiInterfModuleGetFile() {
  const char* const* slot = &qel_GuiInterfModuleInstalledFile_;
  return slot != nullptr && *slot != nullptr ? *slot : "";
}

// The precedence that `info` declares: its `precedence` field when `size`
// covers it and it holds a known level, otherwise
// qel_kGuiInterfPrecedenceGeneral. Null reads as general too.
inline qel_EGuiInterfPrecedence qel_GuiInterfModulePrecedenceOf(
    const qel_CGuiInterfModuleInfo* info) {
  if (info == nullptr ||
      info->size < offsetof(qel_CGuiInterfModuleInfo, precedence) +
                       sizeof info->precedence)
    return qel_kGuiInterfPrecedenceGeneral;
  switch (info->precedence) {
    case qel_kGuiInterfPrecedenceSpecific:
    case qel_kGuiInterfPrecedenceGeneral:
    case qel_kGuiInterfPrecedenceFallback:
      return static_cast<qel_EGuiInterfPrecedence>(info->precedence);
    default:
      return qel_kGuiInterfPrecedenceGeneral;
  }
}

// The level's name for people: "specific", "general" or "fallback"; an
// unknown value is named "general", as a host reads it.
inline const char* qel_GuiInterfPrecedenceName(unsigned int precedence) {
  switch (precedence) {
    case qel_kGuiInterfPrecedenceSpecific:
      return "specific";
    case qel_kGuiInterfPrecedenceFallback:
      return "fallback";
    default:
      return "general";
  }
}

// Copies `what` (null: an empty text) into `error`, cut to errorSize - 1
// bytes and zero-terminated; writes nothing when `error` is null or
// `errorSize` is 0.
inline void qel_GuiInterfModuleCopyError(const char* what, char* error,
                                         std::size_t errorSize) {
  if (error == nullptr || errorSize == 0) return;
  if (what == nullptr) what = "";
  std::size_t len = std::strlen(what);
  if (len > errorSize - 1) len = errorSize - 1;
  std::memcpy(error, what, len);
  error[len] = '\0';
}

// Runs `fn` for QEL_GUI_INTERF_MODULE's addIlks inside the module, turning
// an exception into false and its text. Inline: compiled into each module,
// so no exception ever leaves the module's code.
inline bool qel_GuiInterfModuleRunAddIlks(
    void (*fn)(qel_CUtilPtrArray<qel_CGuiInterfIlk>&),
    qel_CUtilPtrArray<qel_CGuiInterfIlk>* ilks, char* error,
    std::size_t errorSize) {
  try {
    fn(*ilks);
    return true;
  } catch (const std::exception& e) {
    // Copied while the exception, and so its text, is alive.
    qel_GuiInterfModuleCopyError(e.what(), error, errorSize);
  } catch (...) {
    qel_GuiInterfModuleCopyError("an exception of unknown type", error,
                                 errorSize);
  }
  return false;
}

// Exports a module's entry point from its hidden-visibility build.
#if defined(_WIN32)
#  define QEL_GUI_INTERF_MODULE_EXPORT __declspec(dllexport)
#else
#  define QEL_GUI_INTERF_MODULE_EXPORT __attribute__((visibility("default")))
#endif

// Defines the module's entry point. `name` is a string literal; `addIlks`
// a function void(qel_CUtilPtrArray<qel_CGuiInterfIlk>&) of the module that
// appends its kinds. Use once per module, at namespace scope. Its kinds are
// of the general level (see QEL_GUI_INTERF_MODULE_PRECEDENCE).
#define QEL_GUI_INTERF_MODULE(name, addIlks) \
  QEL_GUI_INTERF_MODULE_PRECEDENCE(name, addIlks,  \
                                   qel_kGuiInterfPrecedenceGeneral)

// Like QEL_GUI_INTERF_MODULE, declaring how specific the module's kinds are
// (`precedence`, a qel_EGuiInterfPrecedence):
//   QEL_GUI_INTERF_MODULE_PRECEDENCE("image", AddKinds,
//                                    qel_kGuiInterfPrecedenceSpecific)
#define QEL_GUI_INTERF_MODULE_PRECEDENCE(name, addIlks, precedence)          \
  namespace {                                                                 \
  bool qel_GuiInterfModuleAddIlks_(qel_CUtilPtrArray<qel_CGuiInterfIlk>* a,   \
                                   char* e, std::size_t n) {                  \
    return qel_GuiInterfModuleRunAddIlks(addIlks, a, e, n);                   \
  }                                                                           \
  constexpr qel_CGuiInterfModuleInfo qel_GuiInterfModuleInfo_ = {             \
      sizeof(qel_CGuiInterfModuleInfo), QEL_GUI_INTERF_MODULE_ABI,            \
      QEL_SYS_BUILD_SIGNATURE,           QEL_GUI_INTERF_IFACE_MAJOR,          \
      QEL_GUI_INTERF_IFACE_MINOR,        name,                                \
      qel_GuiInterfModuleAddIlks_,                                            \
      static_cast<unsigned int>(precedence),                                  \
      &qel_GuiInterfModuleInstalledFile_};                                    \
  }                                                                           \
  extern "C" {                                                                \
  const char* qel_GuiInterfModuleInstalledFile_ = nullptr;                    \
  }                                                                           \
  extern "C" QEL_GUI_INTERF_MODULE_EXPORT                                     \
      const qel_CGuiInterfModuleStamp qel_GuiInterfModuleStamp = {            \
          QEL_GUI_INTERF_MODULE_STAMP_MAGIC, QEL_GUI_INTERF_MODULE_ABI,       \
          QEL_GUI_INTERF_IFACE_MAJOR, QEL_GUI_INTERF_IFACE_MINOR,             \
          QEL_SYS_BUILD_SIGNATURE};                                           \
  extern "C" QEL_GUI_INTERF_MODULE_EXPORT const qel_CGuiInterfModuleInfo*     \
  qel_GuiInterfModuleEntry() {                                                \
    return &qel_GuiInterfModuleInfo_;                                         \
  }

#endif
