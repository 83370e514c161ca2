#include "env/editor_lister.h"

#include <wx/app.h>
#include <wx/treectrl.h>

#include <algorithm>

#include "editor_text.h"
#include "gui/interf/gui_interf_node.h"
#include "gui/interf/gui_interf_str.h"
#include "gui/wxtree/gui_wxtree_facade.h"

namespace {

using Clock = std::chrono::steady_clock;

// The first slice of a listing, run as the folder is expanded, and the
// time after which a listing shows its progress.
const Clock::duration kSlice = std::chrono::milliseconds(8);
const Clock::duration kShowAfter = std::chrono::milliseconds(500);
// Entries inserted between two looks at the clock.
const size_t kClockEvery = 16;
// Kinds that detect by bytes see this many of a file's first bytes.

std::string JoinPath(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : folder + "/" + name;
}

}  // namespace

qel_CEditorLister::qel_CEditorLister(qel_CEditorEnv* env, qel_CGuiWxTree* tree,
                                     wxTreeCtrl* ctrl, std::function<void()> listed,
                                     Watch watch)
    : m_Env(env), m_Tree(tree), m_Ctrl(ctrl), m_OnListed(std::move(listed)),
      m_Watch(std::move(watch)), m_Pace(ctrl) {
  m_Ctrl->Bind(wxEVT_TREE_ITEM_EXPANDING, &qel_CEditorLister::OnExpanding, this);
  m_Ctrl->Bind(wxEVT_TREE_DELETE_ITEM, &qel_CEditorLister::OnDelete, this);
  m_Ctrl->Bind(wxEVT_IDLE, &qel_CEditorLister::OnIdle, this);
}

qel_CEditorLister::~qel_CEditorLister() {
  m_Ctrl->Unbind(wxEVT_TREE_ITEM_EXPANDING, &qel_CEditorLister::OnExpanding, this);
  m_Ctrl->Unbind(wxEVT_TREE_DELETE_ITEM, &qel_CEditorLister::OnDelete, this);
  m_Ctrl->Unbind(wxEVT_IDLE, &qel_CEditorLister::OnIdle, this);
}

void qel_CEditorLister::ShowProject(const std::string& title) {
  qel_CUtilPtr<qel_CGuiInterfIlk> ilk = KindOf("", true);
  qel_CUtilStr icon;
  qel_CUtilStr selected;
  Icons(ilk, icon, selected);
  const wxTreeItemId root =
      m_Ctrl->AddRoot(qel_GuiInterfWxStrOfEngChars(title.c_str()),
                      m_Tree->GetIconIdx(icon), m_Tree->GetIconIdx(selected));
  if (ilk != nullptr) Bind(root, "", ilk);
  m_Ctrl->SetItemHasChildren(root, true);
  ListFolder(root, false);
  m_Ctrl->Expand(root);
}

void qel_CEditorLister::Reset() {
  m_Listed.clear();
  for (Listing& listing : m_Pending) listing.item = wxTreeItemId();
}

bool qel_CEditorLister::IsBusy() const {
  for (const Listing& listing : m_Pending)
    if (listing.item.IsOk()) return true;
  return false;
}

void qel_CEditorLister::ListFolder(const wxTreeItemId& item, bool wait) {
  if (!item.IsOk()) return;
  if (m_Listed.count(item.GetID()) != 0) {
    if (!wait) return;
    for (Listing& listing : m_Pending) {
      if (listing.item != item) continue;
      Read(listing, Clock::time_point::max());
      Insert(listing, Clock::time_point::max());
      Progress(listing, "Listed", "");
      listing.item = wxTreeItemId();  // done: dropped at the next idle
    }
    return;
  }
  // Only folders carry the mark until they are listed.
  if (!m_Ctrl->ItemHasChildren(item)) return;
  m_Listed.insert(item.GetID());
  Listing listing;
  listing.item = item;
  listing.path = m_Env->EnvGetPathOfItem(item).GetChars();
  listing.started = Clock::now();
  // Watched before it is read: an entry made meanwhile is reported.
  if (m_Watch) m_Watch(item, listing.path);
  listing.reading = m_Env->ListStart(listing.path);
  if (listing.reading == nullptr) {
    const std::string name = m_Env->NameOfItem(item);
    MarkItem(item, name, "cannot list: " + m_Env->LastError());
    m_Ctrl->SetItemHasChildren(item, false);
    return;
  }
  // A large folder's read goes on in the idle handler's slices too.
  const Clock::time_point until = wait ? Clock::time_point::max() : listing.started + kSlice;
  if (!Read(listing, until) || !Insert(listing, until))
    m_Pending.push_back(std::move(listing));
  else if (!wait)
    Ended();
}

void qel_CEditorLister::Ended() {
  // Heard once for a run of listings that ended at once (a thousand
  // folders expanded in one go, a session or the tree's filter putting
  // them back): each hearing counts the tree's items and paints the
  // status bar, which a thousand times over held the window for seconds.
  if (m_EndedPending || !m_OnListed) return;
  m_EndedPending = true;
  wxWakeUpIdle();
}

bool qel_CEditorLister::Read(Listing& listing, Clock::time_point until) {
  if (listing.reading == nullptr) return true;
  if (!m_Env->ListMore(*listing.reading, until)) return false;
  std::vector<qel_CEditorEnv::Entry> entries = std::move(listing.reading->Entries());
  listing.reading.reset();
  const wxTreeItemId item = listing.item;
  if (!item.IsOk()) return true;
  if (entries.empty()) m_Ctrl->SetItemHasChildren(item, false);
  // A listing that was stopped goes on after the entries it inserted.
  std::unordered_set<std::string> present;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = m_Ctrl->GetFirstChild(item, cookie); child.IsOk();
       child = m_Ctrl->GetNextChild(item, cookie))
    present.insert(m_Env->NameOfItem(child));
  for (qel_CEditorEnv::Entry& entry : entries)
    if (present.count(entry.name) == 0) listing.entries.push_back(std::move(entry));
  return true;
}

void qel_CEditorLister::ListAll() {
  std::vector<wxTreeItemId> stack;
  stack.push_back(m_Ctrl->GetRootItem());
  while (!stack.empty()) {
    const wxTreeItemId item = stack.back();
    stack.pop_back();
    if (!item.IsOk()) continue;
    ListFolder(item, true);
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = m_Ctrl->GetFirstChild(item, cookie); child.IsOk();
         child = m_Ctrl->GetNextChild(item, cookie))
      if (m_Ctrl->ItemHasChildren(child)) stack.push_back(child);
  }
}

void qel_CEditorLister::Stop() {
  bool stopped = false;
  for (Listing& listing : m_Pending) {
    if (!listing.item.IsOk()) continue;
    listing.shown = true;
    Progress(listing, "Stopped listing", " (expand it again for the rest)");
    // Listed again the next time, after the entries that are in.
    m_Listed.erase(listing.item.GetID());
    listing.item = wxTreeItemId();
    stopped = true;
  }
  m_Pace.Stop();
  if (stopped) Ended();
}

void qel_CEditorLister::HoldListed(const wxTreeItemId& item) {
  if (item.IsOk()) m_Listed.insert(item.GetID());
}

void qel_CEditorLister::Unlist(const wxTreeItemId& item) {
  if (!item.IsOk()) return;
  m_Listed.erase(item.GetID());
  for (Listing& listing : m_Pending)
    if (listing.item == item) listing.item = wxTreeItemId();
  m_Ctrl->SetItemHasChildren(item, true);
}

bool qel_CEditorLister::IsListing(const wxTreeItemId& item) const {
  for (const Listing& listing : m_Pending)
    if (listing.item.IsOk() && listing.item == item &&
        (listing.reading != nullptr || listing.next < listing.entries.size()))
      return true;
  return false;
}

void qel_CEditorLister::InsertEntries(const wxTreeItemId& parent, const std::string& folder,
                                      const std::vector<const qel_CEditorEnv::Entry*>& sorted) {
  if (!parent.IsOk() || sorted.empty()) return;
  // A folder whose listing was stopped gets the rest at its next listing,
  // not from here: Stop leaves what was in as it was.
  if (m_Listed.count(parent.GetID()) == 0) return;
  // A listing of the folder that is under way inserts what is left of its
  // entries itself: an entry it holds is not inserted twice, and one new
  // to it that sorts after what it inserted joins what is left, in order.
  // One still being read is read to its end first (rare: a watch's check
  // waits for the listing), so that what it holds is known.
  Listing* listing = nullptr;
  for (Listing& pending : m_Pending) {
    if (pending.item.IsOk() && pending.item == parent) Read(pending, Clock::time_point::max());
    if (pending.item.IsOk() && pending.item == parent && pending.next < pending.entries.size())
      listing = &pending;
  }
  std::vector<const qel_CEditorEnv::Entry*> now;
  for (const qel_CEditorEnv::Entry* entry : sorted) {
    if (listing != nullptr) {
      std::vector<qel_CEditorEnv::Entry>& left = listing->entries;
      const auto at = std::lower_bound(
          left.begin() + static_cast<long>(listing->next), left.end(), entry->name,
          [](const qel_CEditorEnv::Entry& e, const std::string& key) { return e.name < key; });
      if (at != left.end() && at->name == entry->name) continue;
      if (listing->next == 0 || left[listing->next - 1].name < entry->name) {
        left.insert(at, *entry);
        continue;
      }
    }
    now.push_back(entry);
  }
  if (now.empty()) return;
  // Children are in name order (listings insert sorted, and so does
  // this): one walk of them places every entry, before the first child
  // whose name sorts after it; a few entries among many children are
  // each placed by a binary search instead (a change in a folder of
  // 300,000 entries reads some 20 names, not all of them).
  m_Ctrl->SetItemHasChildren(parent, true);
  std::vector<wxTreeItemId> children = ChildrenOf(parent);
  if (now.size() * 64 < children.size()) {
    for (const qel_CEditorEnv::Entry* entry : now) {
      size_t at = LowerBound(children, entry->name);
      while (at < children.size() && m_Env->NameOfItem(children[at]) == entry->name) ++at;
      const wxTreeItemId added =
          AddEntry(parent, folder, *entry, false, at == 0 ? wxTreeItemId() : children[at - 1]);
      children.insert(children.begin() + static_cast<long>(at), added);
    }
    return;
  }
  wxTreeItemId previous;
  wxTreeItemIdValue cookie;
  wxTreeItemId child = m_Ctrl->GetFirstChild(parent, cookie);
  for (const qel_CEditorEnv::Entry* entry : now) {
    while (child.IsOk() && !(m_Env->NameOfItem(child) > entry->name)) {
      previous = child;
      child = m_Ctrl->GetNextChild(parent, cookie);
    }
    previous = AddEntry(parent, folder, *entry, false, previous);
  }
}

std::vector<wxTreeItemId> qel_CEditorLister::ChildrenOf(const wxTreeItemId& parent) const {
  std::vector<wxTreeItemId> children;
  if (!parent.IsOk()) return children;
  children.reserve(m_Ctrl->GetChildrenCount(parent, false));
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = m_Ctrl->GetFirstChild(parent, cookie); child.IsOk();
       child = m_Ctrl->GetNextChild(parent, cookie))
    children.push_back(child);
  return children;
}

size_t qel_CEditorLister::LowerBound(const std::vector<wxTreeItemId>& children,
                                     const std::string& name) const {
  size_t low = 0;
  size_t high = children.size();
  while (low < high) {
    const size_t mid = low + (high - low) / 2;
    if (m_Env->NameOfItem(children[mid]) < name)
      low = mid + 1;
    else
      high = mid;
  }
  return low;
}

bool qel_CEditorLister::Insert(Listing& listing, Clock::time_point until) {
  // Kinds asking whether an entry is a folder get the listing's answer.
  struct Use {
    qel_CEditorEnv* env;
    ~Use() { env->UseListing(nullptr, nullptr); }
  } use{m_Env};
  m_Env->UseListing(&listing.path, &listing.entries);
  size_t done = 0;
  while (listing.item.IsOk() && listing.next < listing.entries.size()) {
    AddEntry(listing.item, listing.path, listing.entries[listing.next++]);
    if (++done % kClockEvery == 0 && Clock::now() >= until) break;
  }
  return !listing.item.IsOk() || listing.next == listing.entries.size();
}

wxTreeItemId qel_CEditorLister::AddEntry(const wxTreeItemId& parent,
                                         const std::string& folder,
                                         const qel_CEditorEnv::Entry& entry, bool append,
                                         const wxTreeItemId& previous) {
  const std::string path = JoinPath(folder, entry.name);
  // A link to a folder is shown, not entered: the folder it leads to is
  // inside and appears at its own place, once.
  const bool expandable = entry.folder && !entry.link && entry.problem.empty();
  qel_CUtilPtr<qel_CGuiInterfIlk> ilk = KindOf(path, entry.folder);
  qel_CUtilStr icon;
  qel_CUtilStr selected;
  Icons(ilk, icon, selected);
  // Text and icons in one call: the control measures the item once, when
  // it is first laid out. A name that is not UTF-8 shows U+FFFD for its
  // stray bytes, and the environment keeps its bytes.
  const bool plain =
      entry.problem.empty() &&
      qel_EditorIsText(reinterpret_cast<const unsigned char*>(entry.name.data()),
                       entry.name.size(), false);
  const std::string text = plain || entry.problem.empty()
                               ? entry.name
                               : entry.name + "  [" + entry.problem + "]";
  const wxString shown = qel_GuiInterfWxStrOfEngChars(text.c_str());
  const int image = m_Tree->GetIconIdx(icon);
  const int selImage = m_Tree->GetIconIdx(selected);
  const wxTreeItemId item =
      append ? m_Ctrl->AppendItem(parent, shown, image, selImage)
      : previous.IsOk() ? m_Ctrl->InsertItem(parent, previous, shown, image, selImage)
                        : m_Ctrl->InsertItem(parent, static_cast<size_t>(0), shown, image, selImage);
  if (!plain) m_Env->SetItemName(item, entry.name);
  // A mark set before the folder was listed ("conflict", "changed on
  // disk"); an entry listed is not gone.
  const std::string mark = entry.problem.empty() ? m_Env->MarkOf(path) : std::string();
  if (!mark.empty() && mark != "gone") MarkItem(item, entry.name, mark);
  if (expandable) m_Ctrl->SetItemHasChildren(item, true);
  // An entry that no kind claims stays unbound.
  if (ilk != nullptr) Bind(item, path, ilk);
  return item;
}

void qel_CEditorLister::MarkItem(const wxTreeItemId& item, const std::string& name,
                                 const std::string& problem) {
  m_Ctrl->SetItemText(item, qel_GuiInterfWxStrOfEngChars((name + "  [" + problem + "]").c_str()));
  m_Env->SetItemName(item, name);
}

void qel_CEditorLister::Bind(const wxTreeItemId& item, const std::string& path,
                             qel_CGuiInterfIlk* ilk) {
  qel_CUtilPtr<qel_CGuiInterfNode> node;
  if (m_Env->IsFailedIlk(ilk) ||
      !m_Env->Guard(ilk, ilk, "CreateNode", [&] { node = ilk->CreateNode(); }) ||
      node == nullptr)
    return;
  // No chunk: the file is read when a view needs it. A node that throws
  // here is not bound: the item stays, unbound, as for no kind.
  if (!m_Env->Guard(node, ilk, "NodeInit",
                    [&] { node->NodeInit(path.c_str(), m_Env, nullptr); }))
    return;
  qel_CGuiInterfNode::NodeAssign(m_Tree, item, node);
  if (!m_Env->Guard(node, ilk, "NodeSetItem", [&] { node->NodeSetItem(m_Tree, item); })) {
    // The item lets go of it again, as the control would with the item.
    delete m_Ctrl->GetItemData(item);
    m_Ctrl->SetItemData(item, nullptr);
    return;
  }
  m_Env->AddDep(node, path, ilk);
  // A document edited before the tree was filled again shows so.
  if (m_Env->IsDirtyPath(path)) m_Ctrl->SetItemBold(item, true);
  // The item holds the node now; this function's reference goes here.
}

void qel_CEditorLister::Icons(qel_CGuiInterfIlk* ilk, qel_CUtilStr& icon,
                              qel_CUtilStr& selected) {
  if (ilk != nullptr && !m_Env->IsFailedIlk(ilk) &&
      !m_Env->Guard(ilk, ilk, "GetIcon", [&] { ilk->GetIcon(icon, selected); })) {
    icon = "";
    selected = "";
  }
}

qel_CUtilPtr<qel_CGuiInterfIlk> qel_CEditorLister::KindOf(const std::string& path,
                                                          bool folder) {
  // By path, then by the first bytes; bytes that are not text first.
  return m_Env->DetectIlk(path, folder);
}

void qel_CEditorLister::Progress(Listing& listing, const char* state,
                                 const char* more) {
  if (!listing.shown && Clock::now() - listing.started < kShowAfter) return;
  listing.shown = true;
  const std::string folder = listing.path.empty() ? "the project" : listing.path;
  std::string text =
      listing.reading != nullptr
          ? std::string(state) + " " + folder + ": " +
                std::to_string(listing.reading->Entries().size()) + " entries" + more
          : std::string(state) + " " + folder + ": " + std::to_string(listing.next) + " of " +
                std::to_string(listing.entries.size()) + " entries";
  if (listing.reading == nullptr && listing.next < listing.entries.size()) text += more;
  m_Env->EnvSetStatusText(text.c_str());
}

void qel_CEditorLister::OnExpanding(wxTreeEvent& event) {
  ListFolder(event.GetItem(), false);
  event.Skip();
}

void qel_CEditorLister::OnDelete(wxTreeEvent& event) {
  const wxTreeItemId item = event.GetItem();
  m_Listed.erase(item.GetID());
  // A listing of a deleted folder ends at its next step.
  for (Listing& listing : m_Pending)
    if (listing.item == item) listing.item = wxTreeItemId();
  event.Skip();
}

void qel_CEditorLister::OnIdle(wxIdleEvent& event) {
  event.Skip();
  if (m_EndedPending) {
    m_EndedPending = false;
    m_OnListed();
  }
  while (!m_Pending.empty() && !m_Pending.front().item.IsOk()) m_Pending.pop_front();
  if (m_Pending.empty()) {
    m_Pace.Stop();
    return;
  }
  Listing& listing = m_Pending.front();
  const Clock::time_point until = m_Pace.Begin();
  if (!Read(listing, until)) {
    Progress(listing, "Reading", " (Esc stops)");
    m_Pace.End(true, 0);
    event.RequestMore();
    return;
  }
  const size_t from = listing.next;
  const bool done = Insert(listing, until);
  const size_t inserted = listing.next - from;
  if (done)
    Progress(listing, "Listed", "");
  else
    Progress(listing, "Listing", " (Esc stops)");
  if (done) m_Pending.pop_front();
  m_Pace.End(!m_Pending.empty(), inserted);
  if (!m_Pending.empty()) event.RequestMore();
  if (done) Ended();
}
