// qel_CGuiModHostDetect: which of a host's registered kinds gets a resource.
//
// Every host of modules (the editor, the module author's testing kit) asks
// its kinds in this one order, so that a kind tested with the kit meets the
// other kinds in the order it meets them in the editor:
// - Level by level (specific, general, fallback, as the kinds' modules
//   declare), so that a kind made for one format wins over one that takes
//   any text, and that one over one that takes any bytes, whatever the
//   modules' file names.
// - Within a level, the first kind registered that claims the resource gets
//   it. The later kinds of that level are asked too, so that a second claim
//   is reported (a clash), once for each pair of kinds.
// - A file whose first bytes are not text is the one exception: a kind of
//   a broad family (general) knows such a file by its name alone and could
//   not show its bytes, so below the specific level the kinds that claim
//   the bytes are asked first (the fallback's any-bytes kind among them),
//   and the names after.
//
// The host keeps its kinds; each call borrows them. The host decides how a
// kind is asked (AskPath, AskChunk: it may guard the call, or refuse a
// failed module's kinds) and what a clash line becomes (OnClash).
//
// Threading: the thread that may call the kinds (the GUI thread). One
// object per host; it keeps the clash lines reported so far.
#ifndef QEL_GUI_MODHOST_GUI_MODHOST_DETECT_H
#define QEL_GUI_MODHOST_GUI_MODHOST_DETECT_H

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gui/interf/gui_interf_ilk.h"
#include "gui/modhost/gui_modhost_api.h"
#include "util/base/util_ptr.h"
#include "util/base/util_ptrarray.h"
#include "util/base/util_snk.h"

class QEL_GUI_MODHOST_API qel_CGuiModHostDetect {
 public:
  // The kinds, in the order they were registered, and the level of each
  // (`levels[i]` of `kinds[i]`; a kind without one counts as general). The
  // host sorts nothing: kinds of one level are asked in this order.
  struct Kinds {
    const qel_CUtilPtrArray<qel_CGuiInterfIlk>& ilks;  ///< the kinds, borrowed
    const std::vector<unsigned>& levels;               ///< their levels, borrowed
  };

  qel_CGuiModHostDetect();
  virtual ~qel_CGuiModHostDetect();
  qel_CGuiModHostDetect(const qel_CGuiModHostDetect&) = delete;
  qel_CGuiModHostDetect& operator=(const qel_CGuiModHostDetect&) = delete;

  // The kind that claims project path `path` by its path alone (a folder,
  // or the environment's EnvFindIlkOfPath); null when none does.
  qel_CUtilPtr<qel_CGuiInterfIlk> ByPath(const Kinds& kinds, const std::string& path);
  // The kind that claims `chunk` (borrowed) by its bytes alone (the
  // environment's EnvFindIlkOfChunk); null for a null chunk or none.
  qel_CUtilPtr<qel_CGuiInterfIlk> ByChunk(const Kinds& kinds, qel_CUtilSnkChunk* chunk);
  // The kind that gets the file at project path `path` whose first bytes
  // are `head` (borrowed; null when the file could not be read). `text`:
  // the host found those bytes to be text (a null head counts as text).
  qel_CUtilPtr<qel_CGuiInterfIlk> ByFile(const Kinds& kinds, const std::string& path,
                                         qel_CUtilSnkChunk* head, bool text);

  // The clash lines reported so far, each once, in order: "kinds 'A' and
  // 'B' (both <level>) claim <path>; 'A', loaded first, gets it".
  const std::vector<std::string>& ClashLines() const { return m_ClashLines; }

 protected:
  // How the host asks one kind by its path. The default calls the kind; a
  // host may guard the call or answer null for a kind it no longer trusts.
  virtual qel_CUtilPtr<qel_CGuiInterfIlk> AskPath(qel_CGuiInterfIlk* ilk,
                                                  const std::string& path);
  // How the host asks one kind by its bytes (`chunk`, borrowed, never
  // null), as AskPath.
  virtual qel_CUtilPtr<qel_CGuiInterfIlk> AskChunk(qel_CGuiInterfIlk* ilk,
                                                   qel_CUtilSnkChunk* chunk);
  // The kind's description for a clash line into `desc`; false leaves the
  // clash unreported. The default calls GetDesc.
  virtual bool Describe(qel_CGuiInterfIlk* ilk, std::string& desc);
  // A clash line new to ClashLines. The default does nothing more.
  virtual void OnClash(const std::string& line);

 private:
  enum Ask { kAskPath = 1, kAskChunk = 2 };
  qel_CUtilPtr<qel_CGuiInterfIlk> Claim(const Kinds& kinds, const std::string& path,
                                        qel_CUtilSnkChunk* chunk, int asks, bool pathFirst,
                                        unsigned fromLevel = 0, unsigned toLevel = ~0u);
  qel_CUtilPtr<qel_CGuiInterfIlk> Ask(qel_CGuiInterfIlk* ilk, const std::string& path,
                                      qel_CUtilSnkChunk* chunk, int how, bool pathFirst);
  void Clash(qel_CGuiInterfIlk* first, qel_CGuiInterfIlk* second, unsigned level,
             const std::string& path);

  std::set<std::pair<std::string, std::string>> m_Clashes;
  std::vector<std::string> m_ClashLines;
};

#endif
