#include "gui/modhost/gui_modhost_module.h"

#include <cstring>

#include "gui/modhost/gui_modhost_image.h"

qel_CGuiModHostModule::qel_CGuiModHostModule(const std::string& file)
    : m_File(file) {}

qel_CGuiModHostModule::~qel_CGuiModHostModule() = default;

std::string qel_CGuiModHostModule::ModGetLine() const {
  std::string line = m_File + ": ";
  switch (m_State) {
    case kLoaded: {
      line += "loaded '" + m_Name + "' (";
      const int cnt = ModGetIlkCnt();
      if (cnt == 0) line += "no kinds";
      for (int i = 0; i < cnt; ++i)
        line += (i == 0 ? "kinds: " : ", ") + ModGetIlkName(i);
      line += ")";
      if (!m_Reason.empty()) line += "; " + m_Reason;
      return line;
    }
    case kRefused:
      return line + "refused: " + m_Reason;
    case kUnloaded:
      return line + "unloaded" + (m_Reason.empty() ? "" : "; " + m_Reason);
  }
  return line;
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
  std::memcpy(&vtable, object, sizeof vtable);
  return ModOwnsAddress(vtable);
}
