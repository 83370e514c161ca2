#include "gui/modhost/gui_modhost_image.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <exception>

#include "gui/interf/gui_interf_module.h"
#include "gui/modhost/gui_modhost_file.h"
#include "gui/modhost/gui_modhost_sha256.h"
#include "gui/modhost/gui_modhost_trial.h"
#include "sys/sys_versioncheck.h"
#include "util/base/util_eye.h"

namespace {

std::string Quoted(const char* text) {
  // Building a std::string from a null pointer is undefined, so null becomes an empty quoted text.
  return std::string("'") + (text != nullptr ? text : "") + "'";
}

std::string What(const std::exception& e) {
  const char* what = e.what();
  return what != nullptr ? what : "";
}

// Checks what a module was built for. Empty when it matches.
std::string CheckBuild(const char* signature, unsigned major, unsigned minor) {
  const char* engine = qel_SysVersionGetSignature();
  const char* built = signature != nullptr ? signature : "";
  if (std::strcmp(built, engine) != 0)
    return "built for engine build " + Quoted(built) + ", this engine is " +
           Quoted(engine);
  // If this library offered version 2.3, a module built for 2.1 would pass, while 2.4 and 3.0
  // would be refused: a newer minor may use things this library lacks.
  if (major != QEL_GUI_INTERF_IFACE_MAJOR || minor > QEL_GUI_INTERF_IFACE_MINOR)
    return "built for interface version " + std::to_string(major) + "." +
           std::to_string(minor) + ", this library offers " +
           std::to_string(QEL_GUI_INTERF_IFACE_MAJOR) + "." +
           std::to_string(QEL_GUI_INTERF_IFACE_MINOR) +
           " (a module needs the same major and at most the minor)";
  return std::string();
}

// Checks the stamp read from the file, before anything is loaded.
std::string CheckStamp(qel_CGuiInterfModuleStamp stamp) {
  if (std::memcmp(stamp.magic, QEL_GUI_INTERF_MODULE_STAMP_MAGIC,
                  sizeof QEL_GUI_INTERF_MODULE_STAMP_MAGIC) != 0 ||
      stamp.abi < 1)
    return "its module stamp is damaged";
  // The bytes come from the file and may hold no terminator; forcing one keeps strcmp inside the
  // array. The stamp is passed by value, so the caller's copy is unchanged.
  stamp.signature[sizeof stamp.signature - 1] = '\0';
  return CheckBuild(stamp.signature, stamp.ifaceMajor, stamp.ifaceMinor);
}

// Reads the info through the entry point and checks it. Empty on success.
std::string CheckInfo(const qel_CGuiInterfModuleInfo* info) {
  if (info == nullptr) return "its entry point returned no module info";
  // Every later layout only appends: an info of at least layout 1's size
  // is read, its missing fields taking their defaults.
  if (info->abi < 1 || info->size < QEL_GUI_INTERF_MODULE_INFO_SIZE_1)
    return "its module info has layout " + std::to_string(info->abi) +
           " of " + std::to_string(info->size) + " bytes; this host reads " +
           "layouts 1 to " + std::to_string(QEL_GUI_INTERF_MODULE_ABI) +
           ", of at least " +
           std::to_string(QEL_GUI_INTERF_MODULE_INFO_SIZE_1) + " bytes";
  const std::string build =
      CheckBuild(info->signature, info->ifaceMajor, info->ifaceMinor);
  if (!build.empty()) return build;
  if (info->addIlks == nullptr) return "its module info names no kind function";
  return std::string();
}

// Makes the kinds and reads their names. Empty on success.
std::string MakeIlks(const qel_CGuiInterfModuleInfo* info,
                     qel_CGuiModHostImage& image) {
  // The buffer starts empty, so a module that fails without writing a message yields an empty
  // text.
  char error[512] = "";
  bool added = false;
  // Exceptions become host strings here, while the module is still mapped. The exception's class
  // may live in the module, so the object has to be gone before the caller unloads the code.
  try {
    added = info->addIlks(image.ilks.get(), error, sizeof error);
  } catch (const std::exception& e) {
    return "making its kinds threw: " + What(e);
  } catch (...) {
    return "making its kinds threw an exception of unknown type";
  }
  if (!added) return "making its kinds failed: " + std::string(error);
  // On a failure in this loop the kinds already made stay in the image; the caller releases them
  // by closing it.
  for (int i = 0; i < image.ilks->GetCnt(); ++i) {
    std::string name;
    try {
      name = image.ilks->GetAt(i)->GetDesc().GetChars();
    } catch (const std::exception& e) {
      return "the GetDesc of its kind " + std::to_string(i + 1) +
             " threw: " + What(e);
    } catch (...) {
      return "the GetDesc of its kind " + std::to_string(i + 1) + " threw";
    }
    if (name.empty())
      return "its kind " + std::to_string(i + 1) +
             " has no name (its GetDesc is empty)";
    // This compares names within one module only; qel_CGuiModHost::Open compares them with the
    // other modules.
    for (const std::string& other : image.ilkNames)
      if (other == name) return "it adds two kinds named " + Quoted(name.c_str());
    // One name is added per kind, so ilkNames[i] belongs to kind i; ModGetIlkName indexes by that.
    image.ilkNames.push_back(name);
  }
  return std::string();
}

}  // namespace

bool qel_CGuiModHostImage::OwnsAddress(const void* address) const {
  Dl_info where;
  if (address == nullptr || base == nullptr ||
      dladdr(address, &where) == 0)
    return false;
  // dladdr reports the library that contains the address, and equal load addresses mean the same
  // library. An address in no library, such as a heap object's, has already returned false.
  return where.dli_fbase == base;
}

std::unique_ptr<qel_CGuiModHostImage> qel_GuiModHostOpenImage(
    const std::string& file, const qel_CGuiModHostOpenOptions& options,
    std::string& reason, std::string& leadsTo) {
  std::string bytes;
  if (!qel_GuiModHostReadModule(file, bytes, leadsTo, reason) ||
      !qel_GuiModHostSegmentsPresent(bytes, reason))
    return nullptr;
  // Nothing of the module runs before its stamp is read and matches.
  // (A file that is no ELF of this machine is left to the loader, which
  // refuses it without running anything.)
  qel_CGuiInterfModuleStamp stamp;
  if (qel_GuiModHostIsNativeElf(bytes) && !qel_GuiModHostReadStamp(bytes, stamp)) {
    reason = "it has no module stamp that can be read without loading it "
             "(build it with QEL_GUI_INTERF_MODULE)";
    return nullptr;
  }
  if (qel_GuiModHostIsNativeElf(bytes)) reason = CheckStamp(stamp);
  if (!reason.empty()) return nullptr;
  auto image = std::make_unique<qel_CGuiModHostImage>();
  qel_GuiModHostReadExports(bytes, image->exports);
  image->loadedPath = file;
  const std::size_t slash = file.rfind('/');
  const std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
  int copy = -1;
  if (options.copy || options.trial) {
    copy = qel_GuiModHostMemCopy(bytes, name, reason);
    if (copy < 0) return nullptr;
  }
  if (options.trial) {
    reason = qel_GuiModHostTrialLoad(copy, qel_GuiModHostSha256Hex(bytes),
                                     options.trialCacheDir);
    if (!reason.empty()) {
      close(copy);
      return nullptr;
    }
  }
  if (options.copy) {
    image->copyFd = copy;
    image->loadedPath = "/proc/self/fd/" + std::to_string(copy);
  } else if (copy >= 0) {
    close(copy);
  }
  image->handle = dlopen(image->loadedPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (image->handle == nullptr) {
    const char* error = dlerror();
    std::string why = error != nullptr ? error : "unknown error";
    // The loader names the file it was given (maybe the private copy); the
    // refusal line names the file already.
    const std::string named = image->loadedPath + ": ";
    if (why.compare(0, named.size(), named) == 0) why.erase(0, named.size());
    reason = "not a loadable library (" + why + ")";
    if (image->copyFd >= 0) close(image->copyFd);
    return nullptr;
  }
  image->ilks = std::make_unique<qel_CUtilPtrArray<qel_CGuiInterfIlk>>();
  std::string ignored;
  void* symbol = dlsym(image->handle, QEL_GUI_INTERF_MODULE_ENTRY_NAME);
  if (symbol == nullptr) {
    reason = "no entry point " QEL_GUI_INTERF_MODULE_ENTRY_NAME
             " (not a module; define one with QEL_GUI_INTERF_MODULE)";
    qel_GuiModHostCloseImage(std::move(image), ignored);
    return nullptr;
  }
  Dl_info where;
  if (dladdr(symbol, &where) != 0) image->base = where.dli_fbase;
  qel_GuiInterfModuleEntryFunc entry;
  static_assert(sizeof entry == sizeof symbol, "function and data pointers");
  std::memcpy(&entry, &symbol, sizeof entry);
  const qel_CGuiInterfModuleInfo* info = nullptr;
  try {
    info = entry();
  } catch (const std::exception& e) {
    reason = "its entry point threw: " + What(e);
  } catch (...) {
    reason = "its entry point threw an exception of unknown type";
  }
  if (reason.empty()) reason = CheckInfo(info);
  if (reason.empty()) {
    image->name = info->name != nullptr ? info->name : "";
    // The module asks where it is installed: the file, never the copy.
    if (info->size >= offsetof(qel_CGuiInterfModuleInfo, installedFile) +
                          sizeof info->installedFile &&
        info->abi >= 3 && info->installedFile != nullptr) {
      image->installedFile = file;
      image->fileSlot = info->installedFile;
      *image->fileSlot = image->installedFile.c_str();
    }
    image->precedence = qel_GuiInterfModulePrecedenceOf(info);
    reason = MakeIlks(info, *image);
  }
  if (!reason.empty()) {
    qel_GuiModHostCloseImage(std::move(image), ignored);
    return nullptr;
  }
  return image;
}

bool qel_GuiModHostCloseImage(std::unique_ptr<qel_CGuiModHostImage> image,
                              std::string& reason) {
  if (image == nullptr) return true;
  std::vector<std::unique_ptr<qel_CUtilEye<qel_CGuiInterfIlk>>> eyes;
  if (image->ilks != nullptr)
    for (int i = 0; i < image->ilks->GetCnt(); ++i)
      eyes.push_back(std::make_unique<qel_CUtilEye<qel_CGuiInterfIlk>>(
          image->ilks->GetAt(i)));
  image->ilks.reset();  // the kinds' destructors are the module's: run now
  // The text goes with the image; code that stays mapped reads "no file".
  if (image->fileSlot != nullptr) *image->fileSlot = nullptr;
  int held = 0;
  for (const auto& eye : eyes)
    if (*eye != nullptr) ++held;
  eyes.clear();
  bool unloaded = true;
  if (held > 0) {
    // An object of the module outlives the release: its code must stay.
    reason = std::to_string(held) +
             (held == 1 ? " kind is" : " kinds are") +
             " still held elsewhere, so its code stays loaded";
    unloaded = false;
  } else if (image->handle != nullptr) {
    dlclose(image->handle);
    void* again =
        dlopen(image->loadedPath.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_LOCAL);
    if (again != nullptr) {
      dlclose(again);
      reason = "its code stays loaded after unloading (built without "
               "-fno-gnu-unique, or loaded elsewhere too)";
      unloaded = false;
    }
  }
  if (image->copyFd >= 0 && unloaded) close(image->copyFd);
  return unloaded;
}
