// The modules' guard: every call of the editor into a module's code runs
// inside Guard, and exceptions that reach the main loop from a module's
// window are reported the same way (editor_modules.h).
#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "env/editor_env.h"
#include "base/editor_heap.h"
#include "modsession/editor_modules.h"
#include "gui/modhost/gui_modhost_module.h"

namespace {

// A failure line stays one line of sane length whatever the module threw.
const std::size_t kMaxWhat = 300;

std::string OneLine(const char* what) {
  std::string text = what != nullptr ? what : "";
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  if (text.size() > kMaxWhat) text = text.substr(0, kMaxWhat) + "...";
  return text;
}

std::string Threw(const char* what, bool known) {
  return known ? " threw: " + OneLine(what)
               : std::string(" threw an exception of unknown type");
}

std::vector<qel_CEditorModules*>& Live() {
  static std::vector<qel_CEditorModules*> live;
  return live;
}

}  // namespace

void qel_CEditorModules::AddLive(qel_CEditorModules* modules) {
  Live().push_back(modules);
}

void qel_CEditorModules::RemoveLive(qel_CEditorModules* modules) {
  std::vector<qel_CEditorModules*>& live = Live();
  live.erase(std::remove(live.begin(), live.end(), modules), live.end());
}

void qel_CEditorModules::ClearNotes() {
  for (qel_CEditorModules* modules : Live()) modules->m_Noted = nullptr;
}

bool qel_CEditorModules::Guard(const void* object, const qel_CGuiInterfIlk* ilk,
                               const char* op, qel_CEditorCallRef call) {
  std::string failure;
  // What the call leaves on the engine heap counts for the kind's module.
  const auto owner = m_Owners.find(ilk);
  qel_CEditorHeap::Owner counted(owner != m_Owners.end() ? owner->second : 0);
  try {
    call();
    return true;
  } catch (const std::exception& e) {
    failure = Threw(e.what(), true);
  } catch (...) {
    failure = Threw(nullptr, false);
  }
  // Caught here: a note of an event handler it passed through is done.
  ClearNotes();
  qel_CGuiModHostModule* module = ModuleOf(object, ilk);
  std::string kind;
  if (module != nullptr)
    for (int i = 0; i < module->ModGetIlkCnt() && kind.empty(); ++i)
      if (module->ModGetIlkAt(i) == ilk) kind = module->ModGetIlkName(i);
  Fail(module, std::string(op != nullptr ? op : "an operation") +
                   (kind.empty() ? "" : " of kind '" + kind + "'") + failure);
  return false;
}

qel_CGuiModHostModule* qel_CEditorModules::ModuleOf(
    const void* object, const qel_CGuiInterfIlk* ilk) const {
  qel_CGuiModHostModule* module = m_Host.ModHostModuleOfIlk(ilk);
  for (int i = 0; module == nullptr && i < m_Host.ModHostGetCnt(); ++i) {
    qel_CGuiModHostModule* candidate = m_Host.ModHostGetAt(i);
    if (candidate->ModIsLoaded() &&
        (candidate->ModOwnsObject(ilk) || candidate->ModOwnsObject(object)))
      module = candidate;
  }
  return module;
}

void qel_CEditorModules::Fail(qel_CGuiModHostModule* module,
                              const std::string& failure) {
  std::string line;
  if (module == nullptr) {
    line = "code of no loaded module failed: " + failure;
    // Told once too: the same failure again adds nothing.
    if (std::find(m_Failures.begin(), m_Failures.end(), line) != m_Failures.end()) return;
  } else {
    if (!m_Host.ModHostMarkFailed(module, failure)) return;  // told already
    m_AnyFailed = true;
    line = module->ModGetFile() + ": failed: " + failure;
  }
  m_Failures.push_back(line);
  if (m_Env->IsHeadless()) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  } else {
    std::fprintf(stderr, "qel_editor: %s\n", line.c_str());
  }
  m_Env->EnvSetStatusText(line.c_str());
  m_Shell->ShellCountsChanged();
}

bool qel_CEditorModules::IsFailedIlk(const qel_CGuiInterfIlk* ilk) const {
  if (!m_AnyFailed || ilk == nullptr) return false;
  const qel_CGuiModHostModule* module = ModuleOf(ilk, ilk);
  return module != nullptr && module->ModIsFailed();
}

int qel_CEditorModules::FailedCnt() const {
  int failed = 0;
  for (int i = 0; i < m_Host.ModHostGetCnt(); ++i)
    if (m_Host.ModHostGetAt(i)->ModIsLoaded() && m_Host.ModHostGetAt(i)->ModIsFailed())
      ++failed;
  return failed;
}

void qel_CEditorModules::NoteHandlerThrew(const void* handler, const void* functor) {
  for (qel_CEditorModules* modules : Live())
    if (modules->m_Noted != nullptr) return;  // the innermost handler's note
  for (qel_CEditorModules* modules : Live()) {
    qel_CGuiModHost& host = modules->m_Host;
    for (int i = 0; i < host.ModHostGetCnt(); ++i) {
      qel_CGuiModHostModule* module = host.ModHostGetAt(i);
      if (module->ModIsLoaded() &&
          (module->ModOwnsObject(functor) || module->ModOwnsObject(handler))) {
        modules->m_Noted = module;
        return;
      }
    }
  }
}

bool qel_CEditorModules::IsOfFailedModule(const void* handler, const void* functor) {
  for (qel_CEditorModules* modules : Live()) {
    if (!modules->m_AnyFailed) continue;
    qel_CGuiModHost& host = modules->m_Host;
    for (int i = 0; i < host.ModHostGetCnt(); ++i) {
      const qel_CGuiModHostModule* module = host.ModHostGetAt(i);
      if (module->ModIsLoaded() && module->ModIsFailed() &&
          (module->ModOwnsObject(functor) || module->ModOwnsObject(handler)))
        return true;
    }
  }
  return false;
}

bool qel_CEditorModules::ReportMainLoopException(const char* what) {
  const std::vector<qel_CEditorModules*>& live = Live();
  if (live.empty()) return false;
  qel_CEditorModules* target = live.front();
  for (qel_CEditorModules* modules : live)
    if (modules->m_Noted != nullptr) target = modules;
  qel_CGuiModHostModule* module = target->m_Noted;
  ClearNotes();
  target->Fail(module, (module != nullptr ? "an event handler of its window"
                                          : "an event handler") +
                           Threw(what, what != nullptr));
  return true;
}
