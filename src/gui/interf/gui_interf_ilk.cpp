/*
 * Supplies the default behaviour of a kind, so a derived kind overrides only what it supports.
 * Detection and the factories answer null, texts come back empty and the capability queries say
 * false. SelfTest drives the three view factories through virtual calls, so it exercises whatever
 * a derived kind creates.
 */
#include "gui/interf/gui_interf_ilk.h"

#include "gui/interf/gui_interf_objmodel.h"
#include "util/base/util_eye.h"

namespace {
const char kTypeName[] = "qel_CGuiInterfIlk";
}

qel_CUtilRttiDesc qel_UtilRttiDesc_qel_CGuiInterfIlk = {kTypeName};

qel_CGuiInterfIlk::qel_CGuiInterfIlk() = default;

// Virtual bases are built by the most derived class, so they are named here; left out, they would
// be default-constructed. A derived kind's copy constructor has to name them too.
qel_CGuiInterfIlk::qel_CGuiInterfIlk(const qel_CGuiInterfIlk& other)
    : qel_CUtilEyeBase(other), qel_CUtilRttiBase(other), qel_CCompObj(other) {}

qel_CGuiInterfIlk& qel_CGuiInterfIlk::operator=(const qel_CGuiInterfIlk& other) {
  qel_GuiInterfAssignComponent(this, other);
  qel_CCompObj::operator=(other);
  return *this;
}

qel_CGuiInterfIlk::~qel_CGuiInterfIlk() = default;

void qel_CGuiInterfIlk::IlkInit(qel_CGuiInterfEnv*, qel_CUtilSnkChunk*) {}

qel_CUtilPtr<qel_CGuiInterfIlk> qel_CGuiInterfIlk::DetectByChunk(
    qel_CUtilSnkChunk*) {
  return qel_CUtilPtr<qel_CGuiInterfIlk>(nullptr);
}

qel_CUtilPtr<qel_CGuiInterfIlk> qel_CGuiInterfIlk::DetectByPath(
    const qel_CUtilStr&) {
  return qel_CUtilPtr<qel_CGuiInterfIlk>(nullptr);
}

void qel_CGuiInterfIlk::CollectIlkArray(
    qel_CUtilPtrArray<qel_CGuiInterfIlk>& ilks) {
  // Nothing looks for duplicates: calling this twice on one array lists the kind twice.
  ilks.qel_CUtilPtrArrayBase::InsertBack(static_cast<qel_CUtilPtrBase*>(this));
}

qel_CUtilStr qel_CGuiInterfIlk::GetDesc() { return qel_CUtilStr(""); }

void qel_CGuiInterfIlk::GetIcon(qel_CUtilStr& icon, qel_CUtilStr& selectedIcon) {
  // The cast gives the null a character-pointer type, which selects the assignment from C text.
  icon = static_cast<const char*>(nullptr);
  selectedIcon = static_cast<const char*>(nullptr);
}

bool qel_CGuiInterfIlk::HasChunkName() { return false; }

qel_CUtilStr qel_CGuiInterfIlk::GetChunkName(qel_CUtilSnkChunk*) {
  return qel_CUtilStr("");
}

void qel_CGuiInterfIlk::SetChunkName(qel_CUtilSnkChunk*, const qel_CUtilStr&) {}

qel_CUtilPtr<qel_CGuiInterfNode> qel_CGuiInterfIlk::CreateNode() {
  return qel_CUtilPtr<qel_CGuiInterfNode>(nullptr);
}

qel_CGuiInterfDep* qel_CGuiInterfIlk::CreateEdit() { return nullptr; }

qel_CUtilPtr<qel_CGuiInterfProp> qel_CGuiInterfIlk::CreateProp() {
  return qel_CUtilPtr<qel_CGuiInterfProp>(nullptr);
}

bool qel_CGuiInterfIlk::CanCreateNewChunk() { return false; }

qel_CUtilPtr<qel_CUtilSnkChunk> qel_CGuiInterfIlk::CreateNewChunk() {
  return qel_CUtilPtr<qel_CUtilSnkChunk>(nullptr);
}

bool qel_CGuiInterfIlk::AllowEditAs() { return false; }
bool qel_CGuiInterfIlk::CanCreateNewFile() { return false; }
void qel_CGuiInterfIlk::CreateNewFile(const qel_CUtilStr&) {}
qel_CUtilStr qel_CGuiInterfIlk::GetDefaultNewName() { return qel_CUtilStr(""); }

// With the default factories all three views are null, so `results` comes back unchanged.
void qel_CGuiInterfIlk::SelfTest(qel_CUtilSet<qel_CUtilStr>& results) {
  // Locals are destroyed in reverse order: the panel, then the eye, then
  // the node. That order holds on the way out of an exception too.
  qel_CUtilPtr<qel_CGuiInterfNode> node = CreateNode();
  if (node != nullptr) static_cast<qel_CGuiInterfDep*>(node)->DepSelfTest(results);

  // The view may end itself in DepSelfTest; the eye reads null from then on.
  qel_CUtilEye<qel_CGuiInterfDep> edit(CreateEdit());
  if (edit != nullptr) edit->DepSelfTest(results);
  if (edit != nullptr) edit->DepDestroy();

  qel_CUtilPtr<qel_CGuiInterfProp> prop = CreateProp();
  if (prop != nullptr) static_cast<qel_CGuiInterfDep*>(prop)->DepSelfTest(results);
}

const char* qel_CGuiInterfIlk::RttiTypeName() { return kTypeName; }

void* qel_CGuiInterfIlk::RttiCast(const qel_CUtilRttiDesc* desc) {
  // Matching is by the descriptor's address, not its text, so another descriptor with the same
  // name does not match. The result is untyped: cast it back to qel_CGuiInterfIlk first, since a
  // base part may lie at a different address.
  if (desc == &qel_UtilRttiDesc_qel_CGuiInterfIlk) return this;
  return qel_CCompObj::RttiCast(desc);
}
