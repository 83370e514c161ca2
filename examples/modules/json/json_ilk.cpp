#include "json_ilk.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/treectrl.h>

#include <cctype>
#include <string>

#include "gui/interf/gui_interf_module.h"
#include "gui/interf/gui_interf_str.h"
#include "json_doc.h"

namespace {

// What the views check in their self test: a fixed document, valid and not.
const char kSample[] = "{\"name\": \"json\", \"tags\": [1, true, null],"
                       " \"deep\": {\"key\": \"value\"}}";
const char kBroken[] = "{\"name\": \"json\",\n \"tags\": [1, }";

JsonOutline OutlineOf(qel_CUtilSnkChunk* chunk) {
  // A missing chunk becomes an outline with an error, so the views need no null case of their own.
  if (chunk == nullptr) return JsonParse(nullptr, 0);
  return JsonParse(reinterpret_cast<const char*>(chunk->GetData()),
                   static_cast<std::size_t>(chunk->GetSize()));
}

// One self-test line in the sample editor's convention.
void Report(qel_CUtilSet<qel_CUtilStr>& results, const char* view,
            const std::string& failed) {
  // `failed` brings its own leading space, as in "json.edit: FAIL the error's place"; empty means
  // that all checks passed.
  const std::string line = std::string("json.") + view +
                           (failed.empty() ? ": ok" : ": FAIL" + failed);
  results.Insert(line.c_str());
}

// [node]
class JsonNode : public qel_CGuiInterfNode {};
// [node]

// The editing view: a window in the editor's edit area, so the editor can
// place it; it ends itself in DepDestroy.
// [edit]
class JsonEdit : public wxPanel, public qel_CGuiInterfDep {
 public:
  QEL_UTIL_USE_ENGINE_HEAP;

  JsonEdit(wxWindow* parent, qel_CGuiInterfEnv* env) : wxPanel(parent), m_Env(env) {
    // The panel is the parent of both controls and deletes them with itself, so m_Tree and
    // m_Status are never deleted here.
    m_Tree = new wxTreeCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                            wxTR_DEFAULT_STYLE);
    m_Status = new wxStaticText(this, wxID_ANY, wxString());
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_Status, 0, wxEXPAND | wxALL, 6);
    sizer->Add(m_Tree, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);
    SetSizer(sizer);
  }

  // Only stored; DepExtChanged uses it later to look the chunk up again.
  void DepSetPath(const qel_CUtilStr& path) override { m_Path = path.GetChars(); }
  void DepSetChunk(qel_CUtilSnkChunk* chunk) override {
    m_Chunk = chunk;
    Fill();
  }
  void DepRefresh() override { Fill(); }
  // The file changed on disk: show its new contents.
  bool DepExtChanged(const qel_CUtilStr&) override {
    // Without an environment or a path there is nothing to look up, and the chunk already held is
    // shown again.
    if (m_Env != nullptr && !m_Path.empty())
      m_Chunk = m_Env->EnvFindChunk(m_Path.c_str());
    Fill();
    return true;
  }
  void DepActivate() override { m_Tree->SetFocus(); }
  // This deletes the panel, so nothing may use the view after the call.
  void DepDestroy() override { Destroy(); }
// [edit]

  void DepSelfTest(qel_CUtilSet<qel_CUtilStr>& results) override {
    std::string failed;
    const auto expect = [&failed](bool ok, const char* what) {
      if (!ok) failed += std::string(failed.empty() ? " " : "; ") + what;
    };
    // The test runs on the live view. This counted pointer keeps the user's chunk alive while the
    // sample takes its place.
    qel_CUtilPtr<qel_CUtilSnkChunk> kept = m_Chunk;
    qel_CUtilPtr<qel_CUtilSnkChunk> sample(new qel_CUtilSnkChunk);
    // The array's closing NUL is left out, since the parser would report it as text after the
    // document.
    sample->SetData(kSample, static_cast<int>(sizeof kSample - 1));
    DepSetChunk(sample);
    const wxTreeItemId root = m_Tree->GetRootItem();
    expect(m_Tree->GetItemText(root) == "{3}", "the document's summary");
    expect(m_Tree->GetChildrenCount(root, false) == 3, "one entry per key");
    wxTreeItemIdValue cookie;
    const wxTreeItemId first = m_Tree->GetFirstChild(root, cookie);
    expect(m_Tree->GetItemText(first) == "name: \"json\"", "a member's label");
    // Three members, three items in "tags" and one key in "deep" make 7.
    expect(m_Tree->GetChildrenCount(root, true) == 7, "nested entries");
    // The bytes change inside the chunk the view already holds, so only DepRefresh makes it parse
    // them again.
    sample->SetData(kBroken, static_cast<int>(sizeof kBroken - 1));
    DepRefresh();
    expect(m_Status->GetLabel().Find("line 2, column 14") != wxNOT_FOUND,
           "the error's place");
    // Reached even after failed checks, because expect only collects them; the view then shows its
    // own document again.
    DepSetChunk(kept);
    Report(results, "edit", failed);
  }

 private:
  void Fill() {
    // A tree control has a single root, so the old one must go before AddRoot. Item ids taken
    // before a refill are invalid afterwards.
    m_Tree->DeleteAllItems();
    const JsonOutline outline = OutlineOf(m_Chunk);
    const wxTreeItemId root =
        m_Tree->AddRoot(qel_GuiInterfWxStrOfEngChars(outline.root.label.c_str()));
    // A broken document's partial outline is added too; the status line tells what is wrong with
    // it.
    Add(root, outline.root);
    // Comes after Add, because an item without children has nothing to expand.
    m_Tree->Expand(root);
    m_Status->SetLabel(outline.error.empty()
                           ? wxString("valid JSON")
                           : qel_GuiInterfWxStrOfEngChars(
                                 ("invalid JSON: " + outline.error).c_str()));
  }
  // Each new item becomes the parent for its entry's children. The recursion is bounded because
  // the parser refuses nesting beyond kJsonMaxDepth.
  void Add(const wxTreeItemId& parent, const JsonEntry& entry) {
    for (const JsonEntry& child : entry.children)
      Add(m_Tree->AppendItem(parent,
                             qel_GuiInterfWxStrOfEngChars(child.label.c_str())),
          child);
  }

  qel_CUtilEye<qel_CGuiInterfEnv> m_Env;
  std::string m_Path;
  qel_CUtilPtr<qel_CUtilSnkChunk> m_Chunk;
  wxTreeCtrl* m_Tree;
  wxStaticText* m_Status;
};

// The panel: built into the area the editor hands over, which owns the
// controls it is given (the panel never deletes them).
// [prop]
class JsonProp : public qel_CGuiInterfProp {
 public:
  // Must come before PropAssignWnd, which builds its rows from this chunk.
  void PropInit(qel_CGuiInterfEnv*, qel_CUtilSnkChunk* chunk) override {
    m_Chunk = chunk;
  }
  void PropAssignWnd(wxWindow* wnd, wxSizer* sizer) override {
    if (wnd == nullptr || sizer == nullptr) return;
    // The chunk is parsed once for all rows, and no pointer to the controls is kept.
    for (const std::string& row : Rows(OutlineOf(m_Chunk)))
      sizer->Add(new wxStaticText(wnd, wxID_ANY,
                                  qel_GuiInterfWxStrOfEngChars(row.c_str())),
                 0, wxLEFT | wxRIGHT | wxTOP, 8);
  }
// [prop]
  void DepSelfTest(qel_CUtilSet<qel_CUtilStr>& results) override {
    qel_CUtilPtr<qel_CUtilSnkChunk> sample(new qel_CUtilSnkChunk);
    sample->SetData(kSample, static_cast<int>(sizeof kSample - 1));
    const std::vector<std::string> rows = Rows(OutlineOf(sample));
    // The size is tested first so that the indexing stays in range. The four keys are "name",
    // "tags", "deep" and the nested "key"; the array and the inner object both reach depth 2.
    const bool ok = rows.size() == 3 && rows[0] == "Keys: 4" &&
                    rows[1] == "Depth: 2" && rows[2] == "Valid: yes";
    Report(results, "prop", ok ? "" : " its rows");
  }

 private:
  static std::vector<std::string> Rows(const JsonOutline& outline) {
    return {"Keys: " + std::to_string(outline.keys),
            "Depth: " + std::to_string(outline.depth),
            outline.error.empty() ? std::string("Valid: yes")
                                  : "Valid: no (" + outline.error + ")"};
  }

  qel_CUtilPtr<qel_CUtilSnkChunk> m_Chunk;
};

// [entry]
void AddKinds(qel_CUtilPtrArray<qel_CGuiInterfIlk>& ilks) {
  ilks.InsertBack(new JsonIlk);
}
// [entry]

}  // namespace

void JsonIlk::IlkInit(qel_CGuiInterfEnv* env, qel_CUtilSnkChunk*) { m_Env = env; }

// [kind]
qel_CUtilPtr<qel_CGuiInterfIlk> JsonIlk::DetectByPath(const qel_CUtilStr& path) {
  std::string p = path.GetChars();
  // std::tolower is undefined for negative values, which bytes outside ASCII can be where char is
  // signed.
  for (char& c : p) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // For "app.JSON" the last 5 of 8 characters are compared. The strict test turns down a path that
  // is just ".json".
  const bool json = p.size() > 5 && p.compare(p.size() - 5, 5, ".json") == 0;
  return json ? this : nullptr;
}

void JsonIlk::GetIcon(qel_CUtilStr& icon, qel_CUtilStr& selectedIcon) {
  icon = "text";
  selectedIcon = "text";
}

qel_CUtilPtr<qel_CGuiInterfNode> JsonIlk::CreateNode() {
  return qel_CUtilPtr<qel_CGuiInterfNode>(new JsonNode);
}

qel_CGuiInterfDep* JsonIlk::CreateEdit() {
  wxWindow* parent = m_Env != nullptr ? m_Env->EnvGetEditParentWnd() : nullptr;
  // Returned as a plain pointer: the view is a child window of the edit area and ends through
  // DepDestroy.
  return parent != nullptr ? new JsonEdit(parent, m_Env) : nullptr;
}

qel_CUtilPtr<qel_CGuiInterfProp> JsonIlk::CreateProp() {
  return qel_CUtilPtr<qel_CGuiInterfProp>(new JsonProp);
}
// [kind]

// [env]
void JsonIlk::CreateNewFile(const qel_CUtilStr& path) {
  if (m_Env == nullptr) return;
  qel_CUtilPtr<qel_CUtilSnkChunk> chunk(new qel_CUtilSnkChunk);
  // The length is the two braces and the line end, without the NUL. The new file parses as an
  // empty object, "{0}".
  chunk->SetData("{}\n", 3);
  m_Env->EnvWriteFile(path, chunk);
}
// [env]

// [module]
// A kind of one format: the editor asks it before its general text kind,
// which claims .json files too.
QEL_GUI_INTERF_MODULE_PRECEDENCE("json", AddKinds, qel_kGuiInterfPrecedenceSpecific)
// [module]
