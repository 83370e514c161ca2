// qel_CEditorLister: fills the editor's project tree folder by folder, when
// a folder is first expanded (or a path below it is looked up), so that
// opening a project costs its top folder only, whatever its size.
//
// A folder's item is marked as having children until it is listed; its
// entries are read (the environment's ListEntries), each given its kind (by
// path, then by its first bytes: HeadChunk), inserted with text and icons
// in one call, and bound to a node of that kind. An entry that cannot be
// read, or whose name is not UTF-8, shows its name with the problem and has
// the environment keep the name's bytes; a folder that cannot be listed
// shows why. An entry whose folder was never listed has no item, no node, no
// owner and no chunk. Listing a folder never removes an item, so a collapse
// drops nothing (an edited document keeps its item, its owner and its
// chunk).
//
// Slices: a listing runs in slices between events, so the window stays
// usable while a large folder is read and fills; their length, and how often the
// control lays out and paints between them, follow qel_CEditorListerPace:
// an entry costs about the same in a folder of 300,000 as in one of
// 20,000, and input waits at most a slice and a paint. A listing that has
// run longer than half a second shows its progress in the status line;
// Stop ends every pending listing (what was inserted stays, and the next
// listing of the folder inserts the rest). ListFolder with `wait` and
// ListAll finish at once.
//
// Links: a link to a folder is shown, never entered: every real folder
// appears once, at its own place, and the tree ends.
//
// Watching: the `watch` callback hears of every folder as its listing
// starts (before its entries are read, so that a watch added then misses
// nothing made meanwhile); InsertEntries adds entries found later, in name
// order, made and bound as a listing makes it.
//
// Ownership: the environment, the facade and the control are borrowed and
// outlive the lister; the lister binds to the control's expanding, delete
// and idle events for its lifetime.
//
// Threading: the GUI thread.
#ifndef QEL_EXAMPLES_EDITOR_ENV_EDITOR_LISTER_H
#define QEL_EXAMPLES_EDITOR_ENV_EDITOR_LISTER_H

#include <wx/treebase.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "env/editor_env.h"
#include "env/editor_lister_pace.h"
#include "gui/interf/gui_interf_ilk.h"
#include "util/base/util_snk.h"

class qel_CGuiWxTree;
class wxIdleEvent;
class wxTreeCtrl;
class wxTreeEvent;

class qel_CEditorLister {
 public:
  // `listed` is called once listings started by expansions have ended
  // (done or stopped), at the next idle time, once for all that ended
  // before it; not for listings done at once (ListFolder with `wait`,
  // ListAll): their caller knows. `watch` (may be empty) is called
  // with the item and project path of each folder whose listing starts.
  using Watch = std::function<void(const wxTreeItemId&, const std::string&)>;
  qel_CEditorLister(qel_CEditorEnv* env, qel_CGuiWxTree* tree, wxTreeCtrl* ctrl,
                    std::function<void()> listed, Watch watch = Watch());
  ~qel_CEditorLister();
  qel_CEditorLister(const qel_CEditorLister&) = delete;
  qel_CEditorLister& operator=(const qel_CEditorLister&) = delete;

  // Adds the root item for the project folder, named `title`, bound to its
  // kind, lists it (in slices when it is large) and expands it. The tree
  // must be empty.
  void ShowProject(const std::string& title);
  // Forgets every listing (call once the items are gone).
  void Reset();

  // Lists the folder of `item` unless it is listed already: at once when
  // `wait`, else in slices. Items that are not folders are left alone.
  void ListFolder(const wxTreeItemId& item, bool wait);
  // Lists every folder of the tree at once.
  void ListAll();
  // Whether a listing is pending.
  bool IsBusy() const;
  // Ends every pending listing; what was inserted stays.
  void Stop();
  // Counts the folder of `item` as listed without reading it: it holds
  // what its caller inserts (InsertEntries), and expanding it or looking a
  // path up below it lists nothing (the tree's filter shows part of a
  // folder so). Unlist undoes it: the folder is listed again when next
  // expanded, after the children it has.
  void HoldListed(const wxTreeItemId& item);
  void Unlist(const wxTreeItemId& item);
  // Whether the folder of `item` has entries left to insert (its listing
  // runs in slices).
  bool IsListing(const wxTreeItemId& item) const;
  // Inserts the entries `sorted` (in name order, none of them an item
  // yet) of the folder at `folder` below its item `parent`, each before
  // the first child whose name sorts after it, with its kind, icons and
  // node as a listing gives them, in one walk of the children. While the
  // folder is being listed, entries the listing has still to insert are
  // left to it (an entry it holds is never inserted twice); a folder whose
  // listing was stopped gets nothing (its next listing inserts the rest).
  // The entries are copied.
  void InsertEntries(const wxTreeItemId& parent, const std::string& folder,
                     const std::vector<const qel_CEditorEnv::Entry*>& sorted);
  // The children of `parent`, in order (no name is read).
  std::vector<wxTreeItemId> ChildrenOf(const wxTreeItemId& parent) const;
  // The index in `children` (a folder's, in name order as listings and
  // InsertEntries keep them) of the first whose name does not sort before
  // `name`: a binary search, a few names read whatever the folder's size.
  size_t LowerBound(const std::vector<wxTreeItemId>& children, const std::string& name) const;

 private:
  // A folder whose entries are inserted in slices.
  struct Listing {
    wxTreeItemId item;
    std::string path;
    std::vector<qel_CEditorEnv::Entry> entries;  // sorted; left from `next`
    size_t next = 0;
    // The folder's read while it runs in slices (a large folder); the
    // entries are taken from it once it is done.
    std::unique_ptr<qel_CEditorEnv::Reading> reading;
    std::chrono::steady_clock::time_point started;
    bool shown = false;  // its progress is in the status line
  };
  // Reads the folder of `listing` on until `until` (at once for the time
  // point's max); true once its entries are all read and those its item
  // does not show yet are left to insert.
  bool Read(Listing& listing, std::chrono::steady_clock::time_point until);
  // Inserts the entries of `listing` until `until`; true when all are in.
  bool Insert(Listing& listing, std::chrono::steady_clock::time_point until);
  // Inserts `entry` of the folder at `folder` below `parent`, after
  // `previous` (first when it is not ok) or, with `append`, last.
  wxTreeItemId AddEntry(const wxTreeItemId& parent, const std::string& folder,
                        const qel_CEditorEnv::Entry& entry, bool append = true,
                        const wxTreeItemId& previous = wxTreeItemId());
  // Shows `name` with `problem` on `item` and has the environment keep the
  // name's bytes.
  void MarkItem(const wxTreeItemId& item, const std::string& name,
                const std::string& problem);
  // Binds `item` to a new node of `ilk` for the resource at `path`.
  void Bind(const wxTreeItemId& item, const std::string& path,
            qel_CGuiInterfIlk* ilk);
  // The icons of `ilk` (none for null, a failed module's kind, or one that
  // throws).
  void Icons(qel_CGuiInterfIlk* ilk, qel_CUtilStr& icon, qel_CUtilStr& selected);
  // The kind of the entry at `path`: by path, then (files only) by its
  // first bytes.
  qel_CUtilPtr<qel_CGuiInterfIlk> KindOf(const std::string& path, bool folder);
  // Shows `state`, the folder and the count in the status line once the
  // listing has run half a second; `more` follows while entries are left.
  void Progress(Listing& listing, const char* state, const char* more);
  void OnExpanding(wxTreeEvent& event);
  void OnDelete(wxTreeEvent& event);
  void OnIdle(wxIdleEvent& event);
  // A listing started by an expansion has ended: `listed` is called at
  // the next idle time.
  void Ended();

  qel_CEditorEnv* m_Env;
  qel_CGuiWxTree* m_Tree;
  wxTreeCtrl* m_Ctrl;
  std::function<void()> m_OnListed;
  Watch m_Watch;
  // The folders listed or being listed, by item.
  std::unordered_set<void*> m_Listed;
  // Listings in order; one whose item is invalid is over. Only the idle
  // handler drops them, so a kind's code that lists or stops while a slice
  // runs never ends the listing under it.
  std::deque<Listing> m_Pending;
  // How long the idle handler's slices run, and when the control paints.
  qel_CEditorListerPace m_Pace;
  bool m_EndedPending = false;
};

#endif
