// A fixed number of operations, for instruction counts under callgrind.
//
//   qel_bench_callgrind <op> <kind> <bytes> <count>
//
// runs `count` times one operation of the string or lookup pairs of the
// suite (the table kOps) on a text of `bytes` bytes of `kind` (ascii
// or mixed). For the tree ops `bytes` is the number of children bound under
// the root instead, and `kind` is ignored. Only the loop is counted:
// bench/callgrind.sh collects inside qel_BenchLoop and subtracts a run with
// count 0. The tree ops start a wxApp (a display or Xvfb is needed).
#include <wx/string.h>
#include <wx/treectrl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench_text.h"
#include "bench_tree.h"
#include "bench_wxapp.h"
#include "gui/interf/gui_interf_node.h"
#include "gui/interf/gui_interf_str.h"

#ifdef QEL_BENCH_HAVE_WXTREE
#include "gui/wxtree/gui_wxtree_facade.h"
#endif

namespace {

// What one operation reads: the texts, a tree with its facades and items.
struct Ctx {
  std::string text;
  wxString wx;
  wxTreeCtrl* ctrl = nullptr;
  qel_CGuiInterfTree* tree = nullptr;
  wxTreeItemId item;
  wxTreeItemId plainItem;
  qel_CGuiInterfDep* last = nullptr;
  const wxTreeItemData* lastData = nullptr;
};

volatile std::size_t g_Sink;

void Sink(std::size_t value) { g_Sink = value; }

void OpTextToWxOurs(Ctx& c) {
  Sink(qel_GuiInterfWxStrOfEngChars(c.text.c_str()).length());
}
void OpTextToWxFromUtf8(Ctx& c) {
  Sink(wxString::FromUTF8(c.text.c_str()).length());
}
void OpWxToTextOurs(Ctx& c) {
  Sink(static_cast<std::size_t>(qel_GuiInterfEngStrOfWxStr(c.wx).GetLen()));
}
void OpWxToTextUtf8Str(Ctx& c) {
  const wxScopedCharBuffer b = c.wx.utf8_str();
  Sink(std::string(b.data(), b.length()).size());
}
void OpLookupOurs(Ctx& c) {
  Sink(reinterpret_cast<std::size_t>(
      qel_CGuiInterfNode::NodeOfTreeItemId(c.tree, c.item)));
}
void OpLookupRaw(Ctx& c) {
  Sink(reinterpret_cast<std::size_t>(
      static_cast<qel_CBenchPlainData*>(c.ctrl->GetItemData(c.plainItem))
          ->m_Ptr));
}
void OpChildIdx(Ctx& c) {
  Sink(static_cast<std::size_t>(qel_CGuiInterfNode::NodeIdxOfDep(
      c.tree, c.ctrl->GetRootItem(), c.last)));
}
void OpChildIdxCookie(Ctx& c) {
  const wxTreeItemId root = c.ctrl->GetRootItem();
  int found = -1;
  int idx = 0;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId id = c.ctrl->GetFirstChild(root, cookie); id.IsOk();
       id = c.ctrl->GetNextChild(root, cookie), ++idx)
    if (c.ctrl->GetItemData(id) == c.lastData) {
      found = idx;
      break;
    }
  Sink(static_cast<std::size_t>(found));
}

enum Facade { kNone, kCtrl, kNaive, kShipped };

struct OpEntry {
  const char* name;
  void (*fn)(Ctx&);
  Facade facade;
};

const OpEntry kOps[] = {
    {"text2wx-ours", OpTextToWxOurs, kNone},
    {"text2wx-fromutf8", OpTextToWxFromUtf8, kNone},
    {"wx2text-ours", OpWxToTextOurs, kNone},
    {"wx2text-utf8str", OpWxToTextUtf8Str, kNone},
    {"lookup-ours", OpLookupOurs, kCtrl},
    {"lookup-raw", OpLookupRaw, kCtrl},
    {"childidx-naive", OpChildIdx, kNaive},
    {"childidx-cookie", OpChildIdxCookie, kCtrl},
#ifdef QEL_BENCH_HAVE_WXTREE
    {"lookup-shipped", OpLookupOurs, kShipped},
    {"childidx-shipped", OpChildIdx, kShipped},
#endif
};

}  // namespace

// The counted region: callgrind.sh collects only inside this function.
extern "C" __attribute__((noinline)) void qel_BenchLoop(void (*fn)(Ctx&),
                                                        Ctx* ctx, long count) {
  for (long i = 0; i < count; ++i) fn(*ctx);
}

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s <op> <ascii|mixed> <bytes> <count>\n",
                 argv[0]);
    for (const OpEntry& e : kOps) std::fprintf(stderr, "  op %s\n", e.name);
    return 2;
  }
  const OpEntry* op = nullptr;
  for (const OpEntry& e : kOps)
    if (std::strcmp(e.name, argv[1]) == 0) op = &e;
  if (op == nullptr) {
    std::fprintf(stderr, "unknown op %s\n", argv[1]);
    return 2;
  }
  const long bytes = std::atol(argv[3]);
  const long count = std::atol(argv[4]);
  Ctx ctx;
  ctx.text = qel_BenchText(argv[2], static_cast<std::size_t>(bytes));
  ctx.wx = wxString::FromUTF8(ctx.text.c_str());
  if (op->facade == kNone) {
    qel_BenchLoop(op->fn, &ctx, count);
    return 0;
  }

  // Tree ops: a control whose children are bound; the lookups read the
  // first, the walks look for the last.
  int wxArgc = 1;
  const qel_CBenchCompanionThread companion;
  if (!qel_BenchWxStart(wxArgc, argv)) {
    std::fprintf(stderr, "cannot initialise wxWidgets (no display?)\n");
    return 1;
  }
  {
    ctx.ctrl = qel_BenchNewTreeCtrl();
    qel_CBenchCtrlTree ctrlTree(ctx.ctrl);
    qel_CBenchNaiveTree naiveTree(ctx.ctrl);
#ifdef QEL_BENCH_HAVE_WXTREE
    qel_CGuiWxTree shippedTree(ctx.ctrl);
    if (op->facade == kShipped) ctx.tree = &shippedTree;
#endif
    if (op->facade == kCtrl) ctx.tree = &ctrlTree;
    if (op->facade == kNaive) ctx.tree = &naiveTree;
    const long children = bytes > 0 ? bytes : 1;
    ctx.last = qel_BenchFillChildren(ctx.ctrl, &ctrlTree, static_cast<int>(children));
    wxTreeItemIdValue cookie;
    ctx.item = ctx.ctrl->GetFirstChild(ctx.ctrl->GetRootItem(), cookie);
    static int target = 0;
    ctx.plainItem = ctx.ctrl->AppendItem(ctx.ctrl->GetRootItem(), "plain", -1,
                                         -1, new qel_CBenchPlainData(&target));
    if (op->fn == OpChildIdx || op->fn == OpChildIdxCookie)
      ctx.ctrl->Delete(ctx.plainItem);
    ctx.lastData =
        ctx.ctrl->GetItemData(ctx.ctrl->GetLastChild(ctx.ctrl->GetRootItem()));
    qel_BenchLoop(op->fn, &ctx, count);
    delete ctx.ctrl;
  }
  qel_BenchWxStop();
  return 0;
}
