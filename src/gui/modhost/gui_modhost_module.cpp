#include "gui/modhost/gui_modhost_module.h"

#include <cxxabi.h>

#include <cstdlib>
#include <cstring>

#include "gui/modhost/gui_modhost_image.h"

qel_CGuiModHostModule::qel_CGuiModHostModule(const std::string& file)
    : m_File(file) {}

// It is defined here because unique_ptr needs the complete image type to delete it, and the header
// only declares that type.
qel_CGuiModHostModule::~qel_CGuiModHostModule() = default;

std::string qel_CGuiModHostModule::ModGetLine() const {
  std::string line =
      m_File + (m_LeadsTo.empty() ? "" : " (a link to " + m_LeadsTo + ")") + ": ";
  switch (m_State) {
    case kLoaded: {
      line += "loaded '" + m_Name + "' (";
      const int cnt = ModGetIlkCnt();
      if (cnt == 0) line += "no kinds";
      for (int i = 0; i < cnt; ++i)
        line += (i == 0 ? "kinds: " : ", ") + ModGetIlkName(i);
      line += ")";
      if (!m_Reason.empty()) line += "; " + m_Reason;
      if (!m_Replaces.empty()) line += "; replaces " + m_Replaces;
      const std::string warning = ModGetWarning();
      if (!warning.empty()) line += "; warning: " + warning;
      if (!m_Failure.empty()) line += "; failed: " + m_Failure;
      return line;
    }
    case kRefused:
      return line + "refused: " + m_Reason;
    case kUnloaded:
      return line + "unloaded" + (m_Reason.empty() ? "" : "; " + m_Reason);
  }
  return line;
}

namespace {

// A symbol's name for people: demangled when it is a C++ name.
std::string Readable(const std::string& name) {
  int status = 0;
  char* plain = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status);
  std::string text = status == 0 && plain != nullptr ? plain : name;
  std::free(plain);
  return text;
}

std::string Count(int cnt, const char* what) {
  return std::to_string(cnt) + " " + what + (cnt == 1 ? "" : "s");
}

}  // namespace

std::string qel_CGuiModHostModule::ModGetWarning() const {
  if (m_Image == nullptr) return std::string();
  const qel_CGuiModHostExports& exports = m_Image->exports;
  std::string text;
  if (exports.unique > 0)
    text = "it cannot be unloaded (" + Count(exports.unique, "GNU unique symbol") +
           ", first " + Readable(exports.firstUnique) +
           ", keep its code mapped: a new build loads only after a restart)";
  if (exports.extra > 0)
    text += std::string(text.empty() ? "it" : " and") + " exports " +
            Count(exports.extra, "symbol") + " beyond its entry points (first " +
            Readable(exports.firstExtra) + ")";
  return text.empty() ? text : text + ": rebuild it with qelcore_add_module";
}

bool qel_CGuiModHostModule::ModIsPinned() const {
  return m_Image != nullptr && m_Image->exports.unique > 0;
}

int qel_CGuiModHostModule::ModGetExtraExportCnt() const {
  return m_Image != nullptr ? m_Image->exports.extra : 0;
}

qel_EGuiInterfPrecedence qel_CGuiModHostModule::ModGetPrecedence() const {
  return m_Image != nullptr ? m_Image->precedence
                            : qel_kGuiInterfPrecedenceGeneral;
}

int qel_CGuiModHostModule::ModGetIlkCnt() const {
  return m_Image != nullptr && m_Image->ilks != nullptr
             ? m_Image->ilks->GetCnt()
             : 0;
}

qel_CGuiInterfIlk* qel_CGuiModHostModule::ModGetIlkAt(int idx) const {
  return idx >= 0 && idx < ModGetIlkCnt() ? m_Image->ilks->GetAt(idx)
                                           : nullptr;
}

std::string qel_CGuiModHostModule::ModGetIlkName(int idx) const {
  return idx >= 0 && idx < ModGetIlkCnt()
             ? m_Image->ilkNames[static_cast<std::size_t>(idx)]
             : std::string();
}

bool qel_CGuiModHostModule::ModOwnsAddress(const void* address) const {
  return m_Image != nullptr && m_Image->OwnsAddress(address);
}

bool qel_CGuiModHostModule::ModOwnsObject(const void* object) const {
  if (object == nullptr) return false;
  const void* vtable = nullptr;
  // The object must be polymorphic: its first bytes are taken as the virtual table pointer, which
  // is where the Itanium C++ ABI of GCC and Clang puts it.
  std::memcpy(&vtable, object, sizeof vtable);
  return ModOwnsAddress(vtable);
}
