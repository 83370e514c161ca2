/*
 * Builds, copies and identifies objects that carry a text or a chunk reference. A receiver passes
 * a descriptor to RttiCast; each class compares it with its own and otherwise asks its base, until
 * qel_CCompObj answers null. Assignment runs through the same chain of bases before a class
 * replaces its own member.
 */
#include "gui/interf/gui_interf_data.h"

#include "gui/interf/gui_interf_objmodel.h"

namespace {
const char kDataName[] = "qel_CGuiInterfData";
const char kDataStrName[] = "qel_CGuiInterfDataStr";
const char kDataSnkName[] = "qel_CGuiInterfDataSnk";
}  // namespace

// RttiCast compares the addresses of these descriptors, not the names in them, so a second
// descriptor with the same name would not match.
qel_CUtilRttiDesc qel_UtilRttiDesc_qel_CGuiInterfData = {kDataName};
qel_CUtilRttiDesc qel_UtilRttiDesc_qel_CGuiInterfDataStr = {kDataStrName};
qel_CUtilRttiDesc qel_UtilRttiDesc_qel_CGuiInterfDataSnk = {kDataSnkName};

// qel_CGuiInterfData

qel_CGuiInterfData::qel_CGuiInterfData() = default;

// The most derived class constructs the virtual bases, so each copy constructor here names them
// itself; the initializers for them in qel_CCompObj are skipped when it is only a base part.
qel_CGuiInterfData::qel_CGuiInterfData(const qel_CGuiInterfData& other)
    : qel_CUtilEyeBase(other), qel_CUtilRttiBase(other), qel_CCompObj(other) {}

qel_CGuiInterfData& qel_CGuiInterfData::operator=(
    const qel_CGuiInterfData& other) {
  qel_GuiInterfAssignComponent(this, other);
  qel_CCompObj::operator=(other);
  return *this;
}

qel_CGuiInterfData::~qel_CGuiInterfData() = default;

const char* qel_CGuiInterfData::RttiTypeName() { return kDataName; }

void* qel_CGuiInterfData::RttiCast(const qel_CUtilRttiDesc* desc) {
  if (desc == &qel_UtilRttiDesc_qel_CGuiInterfData) return this;
  return qel_CCompObj::RttiCast(desc);
}

// qel_CGuiInterfDataStr

qel_CGuiInterfDataStr::qel_CGuiInterfDataStr(const qel_CUtilStr& text)
    : m_Text() {
  m_Text = text;
}

qel_CGuiInterfDataStr::qel_CGuiInterfDataStr(const qel_CGuiInterfDataStr& other)
    : qel_CUtilEyeBase(other), qel_CUtilRttiBase(other),
      qel_CGuiInterfData(other), m_Text(other.m_Text) {}

qel_CGuiInterfDataStr& qel_CGuiInterfDataStr::operator=(
    const qel_CGuiInterfDataStr& other) {
  qel_GuiInterfAssignComponent(this, other);
  qel_CGuiInterfData::operator=(other);
  m_Text = other.m_Text;
  return *this;
}

qel_CGuiInterfDataStr::~qel_CGuiInterfDataStr() = default;

qel_CUtilStr qel_CGuiInterfDataStr::GetText() const { return m_Text; }

const char* qel_CGuiInterfDataStr::RttiTypeName() { return kDataStrName; }

void* qel_CGuiInterfDataStr::RttiCast(const qel_CUtilRttiDesc* desc) {
  // Asked for qel_UtilRttiDesc_qel_CGuiInterfData, a text object fails this test and the base
  // returns its qel_CGuiInterfData pointer. The void pointer must therefore be cast to exactly the
  // class whose descriptor was passed.
  if (desc == &qel_UtilRttiDesc_qel_CGuiInterfDataStr) return this;
  return qel_CGuiInterfData::RttiCast(desc);
}

// qel_CGuiInterfDataSnk

qel_CGuiInterfDataSnk::qel_CGuiInterfDataSnk(qel_CUtilSnkChunk* chunk)
    : m_Chunk() {
  m_Chunk = chunk;
}

qel_CGuiInterfDataSnk::qel_CGuiInterfDataSnk(const qel_CGuiInterfDataSnk& other)
    : qel_CUtilEyeBase(other), qel_CUtilRttiBase(other),
      qel_CGuiInterfData(other), m_Chunk(other.m_Chunk) {}

qel_CGuiInterfDataSnk& qel_CGuiInterfDataSnk::operator=(
    const qel_CGuiInterfDataSnk& other) {
  qel_GuiInterfAssignComponent(this, other);
  qel_CGuiInterfData::operator=(other);
  m_Chunk = other.m_Chunk;
  return *this;
}

qel_CGuiInterfDataSnk::~qel_CGuiInterfDataSnk() = default;

// The held chunk may be shared with its creator and with copies of this object, so callers get a
// copy they can change without affecting those holders.
qel_CUtilPtr<qel_CUtilSnkChunk> qel_CGuiInterfDataSnk::CreateChunkCopy() const {
  return qel_CUtilSnkWork::CreateChunkCopy(m_Chunk);
}

const char* qel_CGuiInterfDataSnk::RttiTypeName() { return kDataSnkName; }

void* qel_CGuiInterfDataSnk::RttiCast(const qel_CUtilRttiDesc* desc) {
  if (desc == &qel_UtilRttiDesc_qel_CGuiInterfDataSnk) return this;
  return qel_CGuiInterfData::RttiCast(desc);
}
