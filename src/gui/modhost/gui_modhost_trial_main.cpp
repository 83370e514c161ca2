// qelcore-modtrial: the child process of a module build's trial load
// (gui_modhost_trial.h). Loads the library named by its argument (an
// in-memory copy given as descriptor 3), calls its entry point, and says
// on descriptor 4 how that went: "ok", "noload <loader's message>" or
// "threw". A crash, an abort or an exit() in the module's code ends the
// process before it says "ok"; the host reads that from its status.
#include <dlfcn.h>
#include <unistd.h>

#include <cstring>

#include "gui/interf/gui_interf_module.h"

// Under AddressSanitizer a fault ends the process by its signal, as it
// would end the editor, rather than through the sanitizer's report.
extern "C" __attribute__((visibility("default"), used)) const char*
__asan_default_options() {
  return "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0";
}

namespace {

void Say(const char* what) {
  const std::size_t len = std::strlen(what);
  if (write(4, what, len) < 0) _exit(70);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 64;
  void* handle = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    Say("noload ");
    const char* error = dlerror();
    Say(error != nullptr ? error : "");
    _exit(0);
  }
  void* symbol = dlsym(handle, QEL_GUI_INTERF_MODULE_ENTRY_NAME);
  if (symbol != nullptr) {
    qel_GuiInterfModuleEntryFunc entry;
    std::memcpy(&entry, &symbol, sizeof entry);
    try {
      entry();
    } catch (...) {
      Say("threw");
      _exit(0);
    }
  }
  Say("ok");
  // No static destructors of the module: only its load and entry point are
  // tried.
  _exit(0);
}
