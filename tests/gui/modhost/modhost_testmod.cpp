// The test modules of the module host, one variant per build
// (QEL_TESTMOD_VARIANT), each a way a module file can be good or bad.
//
// The good variants make one kind (named QEL_TESTMOD_KIND) that detects
// files named *.test (*<QEL_TESTMOD_EXT>), and, when QEL_TESTMOD_MAGIC is
// defined, chunks whose bytes start with it; with a node, an editing view
// (a real window under the environment's edit parent) and a panel, all
// classes of the module. QEL_TESTMOD_PRECEDENCE, when defined, is the
// level the module declares; QEL_TESTMOD_NAME its module name;
// QEL_TESTMOD_UNIQUE adds a GNU unique symbol where the compiler makes one;
// QEL_TESTMOD_LEAK leaks a node at each CreateNode.
#include <wx/panel.h>

#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "gui/interf/gui_interf_env.h"
#include "gui/interf/gui_interf_module.h"
#include "util/base/util_eye.h"

#define QEL_TESTMOD_GOOD 1          // kind named QEL_TESTMOD_KIND
#define QEL_TESTMOD_NO_ENTRY 2      // a library without the entry point
#define QEL_TESTMOD_ENTRY_THROWS 3  // the entry point throws
#define QEL_TESTMOD_ADD_THROWS 4    // making the kinds throws
#define QEL_TESTMOD_IFACE_NEXT 5    // built for the next major interface
#define QEL_TESTMOD_IFACE_MINOR 6   // built for a newer minor interface
#define QEL_TESTMOD_UNNAMED 7       // a kind with an empty name
#define QEL_TESTMOD_TWICE 8         // two kinds of one name
#define QEL_TESTMOD_CTOR_ABORTS 9   // good, but a static initialiser aborts
#define QEL_TESTMOD_LAYOUT_1 10     // good, with the first layout of the info
#define QEL_TESTMOD_INIT_CRASH 11   // stamped right; a static initialiser faults
#define QEL_TESTMOD_INIT_THROWS 12  // stamped right; a static initialiser throws
#define QEL_TESTMOD_INIT_EXITS 13   // stamped right; a static initialiser exits

#ifndef QEL_TESTMOD_KIND
#define QEL_TESTMOD_KIND "Test kind"
#endif
#ifndef QEL_TESTMOD_EXT
#define QEL_TESTMOD_EXT ".test"
#endif
#ifndef QEL_TESTMOD_NAME
#define QEL_TESTMOD_NAME "test module"
#endif

#if defined(__SANITIZE_ADDRESS__)
#define QEL_TESTMOD_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QEL_TESTMOD_LSAN 1
#endif
#endif
#ifndef QEL_TESTMOD_LSAN
#define QEL_TESTMOD_LSAN 0
#endif
#if QEL_TESTMOD_LSAN
#include <sanitizer/lsan_interface.h>
#endif

#ifdef QEL_TESTMOD_UNIQUE
// A static of an inline function with default visibility: GCC makes it a
// GNU unique symbol unless built with -fno-gnu-unique.
inline int& qel_TestModNodeCnt() {
  static int cnt = 0;
  return cnt;
}
#endif

namespace {

class TestNode : public qel_CGuiInterfNode {
 public:
  void NodeInit(const qel_CUtilStr& path, qel_CGuiInterfEnv*,
                qel_CUtilSnkChunk* chunk) override {
    m_Path = path;
    m_Chunk = chunk;
  }

 private:
  qel_CUtilStr m_Path;
  qel_CUtilPtr<qel_CUtilSnkChunk> m_Chunk;
};

class TestEdit : public qel_CGuiInterfDep {
 public:
  explicit TestEdit(wxWindow* parent)
      : m_Panel(parent != nullptr ? new wxPanel(parent) : nullptr) {}
  void DepSetChunk(qel_CUtilSnkChunk* chunk) override { m_Chunk = chunk; }
  void DepDestroy() override {
    if (m_Panel != nullptr) m_Panel->Destroy();
    delete this;
  }

 private:
  wxPanel* m_Panel;
  qel_CUtilPtr<qel_CUtilSnkChunk> m_Chunk;
};

class TestProp : public qel_CGuiInterfProp {};

class TestIlk : public qel_CGuiInterfIlk {
 public:
  explicit TestIlk(const char* name) : m_Name(name) {}
  void IlkInit(qel_CGuiInterfEnv* env, qel_CUtilSnkChunk*) override {
    m_Env = env;
  }
  qel_CUtilPtr<qel_CGuiInterfIlk> DetectByPath(const qel_CUtilStr& path) override {
    const std::string p = path.GetChars();
    const std::string ext = QEL_TESTMOD_EXT;
    const bool ours = p.size() > ext.size() &&
                      p.compare(p.size() - ext.size(), ext.size(), ext) == 0;
    return ours ? this : nullptr;
  }
#ifdef QEL_TESTMOD_MAGIC
  qel_CUtilPtr<qel_CGuiInterfIlk> DetectByChunk(qel_CUtilSnkChunk* chunk) override {
    const std::string magic = QEL_TESTMOD_MAGIC;
    const bool ours = chunk != nullptr &&
                      chunk->GetSize() >= static_cast<int>(magic.size()) &&
                      std::string(reinterpret_cast<const char*>(chunk->GetData()),
                                  magic.size()) == magic;
    return ours ? this : nullptr;
  }
#endif
  qel_CUtilStr GetDesc() override { return m_Name; }
  qel_CUtilPtr<qel_CGuiInterfNode> CreateNode() override {
#ifdef QEL_TESTMOD_UNIQUE
    ++qel_TestModNodeCnt();
#endif
#ifdef QEL_TESTMOD_LEAK
    // A node that nothing ever releases: one engine block left per call,
    // which the leak checker of a sanitizer build is told to expect.
#if QEL_TESTMOD_LSAN
    __lsan_disable();
#endif
    qel_CUtilPtrBase::RefAddOf(new TestNode);
#if QEL_TESTMOD_LSAN
    __lsan_enable();
#endif
#endif
    return qel_CUtilPtr<qel_CGuiInterfNode>(new TestNode);
  }
  qel_CGuiInterfDep* CreateEdit() override {
    return new TestEdit(m_Env != nullptr ? m_Env->EnvGetEditParentWnd()
                                         : nullptr);
  }
  qel_CUtilPtr<qel_CGuiInterfProp> CreateProp() override {
    return qel_CUtilPtr<qel_CGuiInterfProp>(new TestProp);
  }

 private:
  const char* m_Name;
  qel_CUtilEye<qel_CGuiInterfEnv> m_Env;
};

#if QEL_TESTMOD_VARIANT == QEL_TESTMOD_CTOR_ABORTS
// Runs when the loader loads the library: the host must refuse a
// mismatched module of this kind before it gets that far.
struct AbortAtLoad {
  AbortAtLoad() { std::abort(); }
} g_AbortAtLoad;
#endif

#if QEL_TESTMOD_VARIANT == QEL_TESTMOD_INIT_CRASH || \
    QEL_TESTMOD_VARIANT == QEL_TESTMOD_INIT_THROWS || \
    QEL_TESTMOD_VARIANT == QEL_TESTMOD_INIT_EXITS
// Runs when the loader loads the library, before any entry point: a
// module whose stamp matches gets this far, and only a trial load in
// another process keeps it from ending the host's.
struct FailAtLoad {
  FailAtLoad() {
#if QEL_TESTMOD_VARIANT == QEL_TESTMOD_INIT_CRASH
    std::raise(SIGSEGV);
#elif QEL_TESTMOD_VARIANT == QEL_TESTMOD_INIT_THROWS
    throw std::runtime_error("initialiser out of order");
#else
    std::exit(0);
#endif
  }
} g_FailAtLoad;
#endif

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

// The stamp the macro exports, for the variants that write their own entry
// point: the host refuses a file without one before loading it.
#define QEL_TESTMOD_STAMP(major, minor)                                 \
  extern "C" QEL_GUI_INTERF_MODULE_EXPORT const qel_CGuiInterfModuleStamp \
      qel_GuiInterfModuleStamp = {QEL_GUI_INTERF_MODULE_STAMP_MAGIC,      \
                                  QEL_GUI_INTERF_MODULE_ABI, major, minor, \
                                  QEL_SYS_BUILD_SIGNATURE};

#if QEL_TESTMOD_VARIANT == QEL_TESTMOD_NO_ENTRY
extern "C" QEL_GUI_INTERF_MODULE_EXPORT int qel_TestModNotAModule() {
  return 1;
}
#elif QEL_TESTMOD_VARIANT == QEL_TESTMOD_ENTRY_THROWS
QEL_TESTMOD_STAMP(QEL_GUI_INTERF_IFACE_MAJOR, QEL_GUI_INTERF_IFACE_MINOR)
extern "C" QEL_GUI_INTERF_MODULE_EXPORT const qel_CGuiInterfModuleInfo*
qel_GuiInterfModuleEntry() {
  throw std::runtime_error("entry point out of order");
}
#elif QEL_TESTMOD_VARIANT == QEL_TESTMOD_LAYOUT_1
// What the macro made before the info grew: a module built then must load
// as it did, its kinds of the general level.
namespace {
bool AddIlks(qel_CUtilPtrArray<qel_CGuiInterfIlk>* a, char* e, std::size_t n) {
  return qel_GuiInterfModuleRunAddIlks(AddKinds, a, e, n);
}
struct InfoLayout1 {
  unsigned int size;
  unsigned int abi;
  const char* signature;
  unsigned int ifaceMajor;
  unsigned int ifaceMinor;
  const char* name;
  qel_GuiInterfModuleAddIlksFunc addIlks;
};
static_assert(sizeof(InfoLayout1) == QEL_GUI_INTERF_MODULE_INFO_SIZE_1,
              "layout 1 is a prefix of every later layout");
constexpr InfoLayout1 kInfo = {
    sizeof(InfoLayout1),        1,    QEL_SYS_BUILD_SIGNATURE,
    QEL_GUI_INTERF_IFACE_MAJOR, QEL_GUI_INTERF_IFACE_MINOR, "old layout",
    AddIlks};
}  // namespace
// The macro of that time exported the stamp as it does now.
QEL_TESTMOD_STAMP(QEL_GUI_INTERF_IFACE_MAJOR, QEL_GUI_INTERF_IFACE_MINOR)
extern "C" QEL_GUI_INTERF_MODULE_EXPORT const qel_CGuiInterfModuleInfo*
qel_GuiInterfModuleEntry() {
  return reinterpret_cast<const qel_CGuiInterfModuleInfo*>(&kInfo);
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
    QEL_SYS_BUILD_SIGNATURE, kMajor, kMinor, "future", AddIlks,
    qel_kGuiInterfPrecedenceGeneral};
}  // namespace
QEL_TESTMOD_STAMP(kMajor, kMinor)
extern "C" QEL_GUI_INTERF_MODULE_EXPORT const qel_CGuiInterfModuleInfo*
qel_GuiInterfModuleEntry() {
  return &kInfo;
}
#elif defined(QEL_TESTMOD_PRECEDENCE)
QEL_GUI_INTERF_MODULE_PRECEDENCE(QEL_TESTMOD_NAME, AddKinds,
                                 QEL_TESTMOD_PRECEDENCE)
#else
QEL_GUI_INTERF_MODULE(QEL_TESTMOD_NAME, AddKinds)
#endif
