// The test modules of the module host, one variant per build
// (QEL_TESTMOD_VARIANT), each a way a module file can be good or bad.
//
// The good variants make one kind (named QEL_TESTMOD_KIND) whose node,
// editing view and panel are classes of the module.
#include <stdexcept>

#include "gui/interf/gui_interf_module.h"

#define QEL_TESTMOD_GOOD 1          // kind named QEL_TESTMOD_KIND
#define QEL_TESTMOD_NO_ENTRY 2      // a library without the entry point
#define QEL_TESTMOD_ENTRY_THROWS 3  // the entry point throws
#define QEL_TESTMOD_ADD_THROWS 4    // making the kinds throws
#define QEL_TESTMOD_IFACE_NEXT 5    // built for the next major interface
#define QEL_TESTMOD_IFACE_MINOR 6   // built for a newer minor interface
#define QEL_TESTMOD_UNNAMED 7       // a kind with an empty name
#define QEL_TESTMOD_TWICE 8         // two kinds of one name

#ifndef QEL_TESTMOD_KIND
#define QEL_TESTMOD_KIND "Test kind"
#endif

namespace {

class TestNode : public qel_CGuiInterfNode {};
class TestEdit : public qel_CGuiInterfDep {
 public:
  void DepDestroy() override { delete this; }
};
class TestProp : public qel_CGuiInterfProp {};

class TestIlk : public qel_CGuiInterfIlk {
 public:
  explicit TestIlk(const char* name) : m_Name(name) {}
  qel_CUtilStr GetDesc() override { return m_Name; }
  qel_CUtilPtr<qel_CGuiInterfNode> CreateNode() override {
    return qel_CUtilPtr<qel_CGuiInterfNode>(new TestNode);
  }
  qel_CGuiInterfDep* CreateEdit() override { return new TestEdit; }
  qel_CUtilPtr<qel_CGuiInterfProp> CreateProp() override {
    return qel_CUtilPtr<qel_CGuiInterfProp>(new TestProp);
  }

 private:
  const char* m_Name;
};

[[maybe_unused]] void AddKinds(qel_CUtilPtrArray<qel_CGuiInterfIlk>& ilks) {
#if QEL_TESTMOD_VARIANT == QEL_TESTMOD_ADD_THROWS
  ilks.InsertBack(new TestIlk(QEL_TESTMOD_KIND));
  throw std::runtime_error("no kinds today");
#elif QEL_TESTMOD_VARIANT == QEL_TESTMOD_UNNAMED
  ilks.InsertBack(new TestIlk(""));
#elif QEL_TESTMOD_VARIANT == QEL_TESTMOD_TWICE
  ilks.InsertBack(new TestIlk(QEL_TESTMOD_KIND));
  ilks.InsertBack(new TestIlk(QEL_TESTMOD_KIND));
#else
  ilks.InsertBack(new TestIlk(QEL_TESTMOD_KIND));
#endif
}

}  // namespace

#if QEL_TESTMOD_VARIANT == QEL_TESTMOD_NO_ENTRY
extern "C" QEL_GUI_INTERF_MODULE_EXPORT int qel_TestModNotAModule() {
  return 1;
}
#elif QEL_TESTMOD_VARIANT == QEL_TESTMOD_ENTRY_THROWS
extern "C" QEL_GUI_INTERF_MODULE_EXPORT const qel_CGuiInterfModuleInfo*
qel_GuiInterfModuleEntry() {
  throw std::runtime_error("entry point out of order");
}
#elif QEL_TESTMOD_VARIANT == QEL_TESTMOD_IFACE_NEXT || \
    QEL_TESTMOD_VARIANT == QEL_TESTMOD_IFACE_MINOR
// What the macro makes, with the interface version of later headers.
namespace {
bool AddIlks(qel_CUtilPtrArray<qel_CGuiInterfIlk>* a, char* e, std::size_t n) {
  return qel_GuiInterfModuleRunAddIlks(AddKinds, a, e, n);
}
#if QEL_TESTMOD_VARIANT == QEL_TESTMOD_IFACE_NEXT
constexpr unsigned kMajor = QEL_GUI_INTERF_IFACE_MAJOR + 1, kMinor = 0;
#else
constexpr unsigned kMajor = QEL_GUI_INTERF_IFACE_MAJOR,
                   kMinor = QEL_GUI_INTERF_IFACE_MINOR + 1;
#endif
constexpr qel_CGuiInterfModuleInfo kInfo = {
    sizeof(qel_CGuiInterfModuleInfo), QEL_GUI_INTERF_MODULE_ABI,
    QEL_SYS_BUILD_SIGNATURE, kMajor, kMinor, "future", AddIlks};
}  // namespace
extern "C" QEL_GUI_INTERF_MODULE_EXPORT const qel_CGuiInterfModuleInfo*
qel_GuiInterfModuleEntry() {
  return &kInfo;
}
#else
QEL_GUI_INTERF_MODULE("test module", AddKinds)
#endif
