// A minimal module: a kind that creates its own node, built against the
// installed package only. It runs without a display and creates no window.
#include <cstdio>

#include "gui/interf/gui_interf.h"

namespace {

// Adds nothing to its base, so the node checks below exercise inherited behaviour alone.
class ModuleNode : public qel_CGuiInterfNode {};

class ModuleKind : public qel_CGuiInterfIlk {
 public:
  qel_CUtilStr GetDesc() override { return qel_CUtilStr("module kind"); }
  qel_CUtilPtr<qel_CGuiInterfNode> CreateNode() override {
    return qel_CUtilPtr<qel_CGuiInterfNode>(new ModuleNode);
  }
};

int g_Failures = 0;

// Counts a failure and carries on, so one run reports every failed check; main turns the count
// into the exit code.
void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "consumer module: %s failed\n", what);
    ++g_Failures;
  }
}

}  // namespace

int main() {
  Check(qel_SysVersionCheckGetCnt() >= 1, "build check ran at load");

  qel_CUtilPtr<qel_CGuiInterfIlk> kind(new ModuleKind);
  Check(kind != nullptr, "kind created");
  // Check does not stop the program, and the calls below dereference kind.
  if (kind == nullptr) return 1;
  // RttiCast gives a void pointer, so it is compared with the address as exactly the class the
  // descriptor names.
  Check(kind->RttiCast(&qel_UtilRttiDesc_qel_CGuiInterfIlk) ==
            static_cast<qel_CGuiInterfIlk*>(kind),
        "kind type identity");
  Check(kind->GetDesc() == qel_CUtilStr("module kind"), "kind override");

  qel_CUtilPtr<qel_CGuiInterfNode> node = kind->CreateNode();
  Check(node != nullptr, "node created");
  if (node != nullptr) {
    Check(node->RttiCast(&qel_UtilRttiDesc_qel_CGuiInterfNode) ==
              static_cast<qel_CGuiInterfNode*>(node),
          "node type identity");
    // The eye watches without holding a reference, so clearing node can still end the object.
    qel_CUtilEye<qel_CGuiInterfDep> eye(node);
    node = nullptr;
    Check(static_cast<qel_CGuiInterfDep*>(eye) == nullptr, "node ended");
  }

  const wxString text = qel_GuiInterfWxStrOfEngChars("a\xC3\xA4\xE2\x82\xAC");
  // Six bytes make three characters: one byte for a, two for U+00E4 and three for U+20AC. A
  // bytewise conversion would give 6.
  Check(text.Len() == 3, "bridge length");
  Check(text == wxString(L"a\u00E4\u20AC"), "bridge text");
  Check(qel_GuiInterfWxStrOfEngChars(nullptr).IsEmpty(), "bridge null");

  if (g_Failures == 0) std::printf("consumer module: ok\n");
  return g_Failures == 0 ? 0 : 1;
}
