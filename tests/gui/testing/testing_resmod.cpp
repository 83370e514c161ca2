// A module that carries resources (qelcore_add_module RESOURCES): its kind
// registers its embedded icon in IlkInit, before any project is open, and
// its node's self test compares every embedded resource with the file it
// was made from (QEL_RESMOD_SOURCE_DIR) and asks for its installed file,
// so the same module checks both in the testing kit and in the editor.
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>

#include "gui/interf/gui_interf.h"
#include "gui/interf/gui_interf_module.h"
#include "gui/interf/gui_interf_resource.h"

namespace {

const char* const kNames[] = {"icon.png", "data/table.txt", "empty.bin",
                              "bytes.bin"};

std::string FileBytes(const std::string& name) {
  std::ifstream in(std::string(QEL_RESMOD_SOURCE_DIR) + "/" + name,
                   std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// What is wrong with the module's resources; empty when nothing is.
std::string CheckResources() {
  const int cnt = static_cast<int>(sizeof kNames / sizeof kNames[0]);
  if (qel_GuiInterfResourceCnt() != cnt)
    return "count " + std::to_string(qel_GuiInterfResourceCnt());
  for (int i = 0; i < cnt; ++i) {
    const qel_CGuiInterfResource* at = qel_GuiInterfResourceAt(i);
    if (at == nullptr || std::string(at->name) != kNames[i])
      return "order at " + std::to_string(i);
    if (qel_GuiInterfResourceFind(kNames[i]) != at)
      return "find " + std::string(kNames[i]);
    const std::string bytes(reinterpret_cast<const char*>(at->data), at->size);
    if (bytes != FileBytes(kNames[i])) return "bytes of " + std::string(kNames[i]);
    if (at->data[at->size] != 0) return "no final zero after " + bytes;
  }
  if (qel_GuiInterfResourceAt(cnt) != nullptr || qel_GuiInterfResourceAt(-1) != nullptr)
    return "index out of range answered";
  if (qel_GuiInterfResourceFind("table.txt") != nullptr ||
      qel_GuiInterfResourceFind(nullptr) != nullptr)
    return "a name not listed was found";
  return std::string();
}

class ResNode : public qel_CGuiInterfNode {
 public:
  explicit ResNode(qel_CGuiInterfEnv* env) : m_Env(env) {}
  void DepSelfTest(qel_CUtilSet<qel_CUtilStr>& results) override {
    std::string what = CheckResources();
    qel_CGuiInterfEnv* env = m_Env;
    if (what.empty() && (env == nullptr || env->EnvGetIconIdx("resmod") < 0))
      what = "the icon registered at IlkInit is unknown";
    // Bytes that are no image are refused, and the registered icon stays.
    if (what.empty() && qel_GuiInterfRegisterIconResource(env, "resmod", "data/table.txt"))
      what = "a text was registered as an icon";
    if (what.empty() && qel_GuiInterfRegisterIconResource(env, "other", "missing.png"))
      what = "a missing resource was registered";
    if (what.empty() && env->EnvGetIconIdx("resmod") < 0)
      what = "a refused registration dropped the icon";
    // Where it is installed, not the host's private copy.
    const std::string file = qel_GuiInterfModuleGetFile();
    const std::string tail = "/testing_resmod.so";
    struct stat st;
    if (what.empty() &&
        (file.empty() || file[0] != '/' || file.size() < tail.size() ||
         file.compare(file.size() - tail.size(), tail.size(), tail) != 0 ||
         file.find("qelcore-modules-") != std::string::npos || stat(file.c_str(), &st) != 0))
      what = "installed file '" + file + "'";
    results.Insert(what.empty() ? "resmod.node: ok" : ("resmod.node: FAIL " + what).c_str());
  }

 private:
  qel_CUtilEye<qel_CGuiInterfEnv> m_Env;
};

class ResIlk : public qel_CGuiInterfIlk {
 public:
  void IlkInit(qel_CGuiInterfEnv* env, qel_CUtilSnkChunk*) override {
    m_Env = env;
    m_IconOk = qel_GuiInterfRegisterIconResource(env, "resmod", "icon.png");
  }
  qel_CUtilPtr<qel_CGuiInterfIlk> DetectByPath(const qel_CUtilStr& path) override {
    const std::string p = path.GetChars();
    return p.size() > 4 && p.compare(p.size() - 4, 4, ".res") == 0 ? this : nullptr;
  }
  qel_CUtilStr GetDesc() override { return "Embedded resources"; }
  void GetIcon(qel_CUtilStr& icon, qel_CUtilStr& selected) override {
    icon = m_IconOk ? "resmod" : "";
    selected = icon;
  }
  qel_CUtilPtr<qel_CGuiInterfNode> CreateNode() override {
    return qel_CUtilPtr<qel_CGuiInterfNode>(new ResNode(m_Env));
  }

 private:
  qel_CUtilEye<qel_CGuiInterfEnv> m_Env;
  bool m_IconOk = false;
};

void AddKinds(qel_CUtilPtrArray<qel_CGuiInterfIlk>& ilks) { ilks.InsertBack(new ResIlk); }

}  // namespace

QEL_GUI_INTERF_MODULE("resmod", AddKinds)
