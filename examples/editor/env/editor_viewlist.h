// qel_CEditorViewList: the views (nodes, editing views, panels) that the
// environment was told about, with the path and kind each one shows.
//
// Views are watched through eyes, never held: a view that is gone is never
// answered, and its entry is dropped by a later Add. Add and the look-ups by
// view cost constant time on average whatever the number of views (keyed
// by the view's address; an entry whose eye reads null is dead, so an
// address taken again by a new view is never mistaken for the old one).
// Dead entries are swept when the list has doubled since the last sweep,
// which keeps Add constant in amortised time and the list at most about
// twice the number of live views.
//
// Threading: the GUI thread.
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_VIEWLIST_H
#define QEL_EXAMPLES_EDITOR_EDITOR_VIEWLIST_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "store/editor_blockpool.h"
#include "gui/interf/gui_interf_dep.h"
#include "gui/interf/gui_interf_ilk.h"
#include "util/base/util_eye.h"

class qel_CEditorViewList {
 public:
  // Two entries a bucket on average: half the bucket array, still a short
  // walk per look-up.
  qel_CEditorViewList()
      : m_Entries(0, Map::hasher(), Map::key_equal(), Map::allocator_type(&m_Pool)) {
    m_Entries.max_load_factor(2.0f);
  }

  // Remembers that `dep` (borrowed, watched; null is ignored) shows the
  // resource at `path`, of kind `ilk` (borrowed, watched, may be null). A
  // view added again takes the new path and kind.
  void Add(qel_CGuiInterfDep* dep, const std::string& path,
           qel_CGuiInterfIlk* ilk);
  // Whether the live view `dep` is known; false for null, unknown or gone
  // views.
  bool Has(qel_CGuiInterfDep* dep) const { return Find(dep) != nullptr; }
  // The path of the live view `dep`; false (nothing written) when unknown.
  bool PathOf(qel_CGuiInterfDep* dep, std::string& path) const;
  // The kind of the live view `dep`; null when unknown, or its kind is gone.
  qel_CGuiInterfIlk* IlkOf(qel_CGuiInterfDep* dep) const;
  // Forgets every view.
  void Clear();
  // The live views, of `path` only when `path` is given, as eyes: the
  // caller may call into them, and a view that one of those calls ends
  // reads null in the rest of the list.
  std::vector<qel_CUtilEye<qel_CGuiInterfDep>> Live(
      const std::string* path = nullptr) const;
  // Entries held, dead ones not yet swept included.
  size_t Size() const { return m_Entries.size(); }

 private:
  // One view: its path as the folder's number and its name's place in
  // m_Names, its kind as a number (0: none). A project has few kinds and a
  // tenth as many folders as files, so an entry holds little beyond its eye.
  struct Entry {
    // Watches the view, keyed by its address: the untyped eye suffices.
    qel_CUtilEyeRef eye;
    uint32_t ilk = 0;
    uint32_t folder = 0;
    uint32_t nameAt = 0;
    uint32_t nameLen = 0;
  };

  const Entry* Find(qel_CGuiInterfDep* dep) const;
  uint32_t IlkNumber(qel_CGuiInterfIlk* ilk);
  // Drops dead entries, and the names no entry uses.
  void Sweep();

  // Entries in blocks of one pool: no heap header per entry, and entries
  // made one after the other lie together.
  using Map = std::unordered_map<
      const qel_CGuiInterfDep*, Entry, std::hash<const qel_CGuiInterfDep*>,
      std::equal_to<const qel_CGuiInterfDep*>,
      qel_CEditorPoolAllocator<std::pair<const qel_CGuiInterfDep* const, Entry>>>;
  qel_CEditorBlockPool m_Pool;
  Map m_Entries;
  size_t m_SweepAt = 64;
  // Kinds by number (0 is none); a kind's number is found by its address,
  // and an address taken again by a new kind gets a new number.
  std::vector<qel_CUtilEye<qel_CGuiInterfIlk>> m_Ilks;
  std::unordered_map<const qel_CGuiInterfIlk*, uint32_t> m_IlkNumbers;
  // The entries' names, one after the other; `m_NamesUnused` bytes of it
  // belong to no entry.
  std::string m_Names;
  size_t m_NamesUnused = 0;
  // Folder paths by number, and back.
  std::vector<std::string> m_Folders;
  std::unordered_map<std::string, uint32_t> m_FolderNumbers;
};

#endif
