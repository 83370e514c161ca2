// qel_CEditorUndo: the editor's undo history over the chunks of its
// documents, bounded in memory, with each document's saved point.
//
// A step records what a change did, never a copy of the document: the
// position, the bytes removed there and the bytes inserted. To find it, the
// history keeps each document's known text (its base: the bytes after the
// last recorded change), which a change is compared with, from both ends.
// So a document being edited costs one copy of its text, however many steps
// it has, and each step costs its changed bytes and a fixed overhead.
//
// Groups: a step of the history is a group of changes, taken back or done
// again at once. Begin and End nest; changes outside a group form a group
// each; a group that records nothing leaves no step.
//
// Memory cap: when the steps (undo and redo together) hold more than the
// limit, the oldest undo steps go first, then the redo steps farthest away.
// A group larger than the limit on its own is dropped whole once it ends.
// TakeDropped tells how many went, for the editor to say so.
//
// Saved points: every document has a state, a number that each recorded
// change, undo and redo moves; MarkSaved remembers the state whose text
// the file holds. A document is clean while its state is that one: undoing
// back to the saved text makes it clean again, redoing away from it dirty.
// A state that no kept step leads to (its steps dropped, the redo list
// cleared by a new change, a change that could not be recorded) is never
// reached again, so such a document only becomes clean by saving.
//
// Documents are keyed by their project path; Rename moves a document (and
// those below a renamed folder) to the new path with its steps, base and
// saved point. Chunks are counted, held by the history while it has a
// document's base or steps.
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_UNDO_H
#define QEL_EXAMPLES_EDITOR_EDITOR_UNDO_H

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "util/base/util_ptr.h"
#include "util/base/util_snk.h"

class qel_CEditorUndo {
 public:
  // The default limit of the steps' memory.
  static const size_t kDefaultLimit = size_t(64) << 20;

  explicit qel_CEditorUndo(size_t limit = kDefaultLimit) : m_Limit(limit) {}
  qel_CEditorUndo(const qel_CEditorUndo&) = delete;
  qel_CEditorUndo& operator=(const qel_CEditorUndo&) = delete;

  // The steps may hold at most `bytes` (0: none is kept); older steps go at
  // once when they hold more.
  void SetLimit(size_t bytes);
  size_t Limit() const { return m_Limit; }

  // --- Documents -------------------------------------------------------
  // Whether the history knows the text of `key`, so that its next change
  // can be recorded.
  bool HasBase(const std::string& key) const;
  // Makes `size` bytes at `data` the known text of `key`, whose shared
  // chunk is `chunk` (counted; held while the history needs it).
  void SetBase(const std::string& key, qel_CUtilSnkChunk* chunk,
               const unsigned char* data, size_t size);
  // Whether a view of `key` is open: the base of a document goes once no
  // view shows it and no step changes it.
  void SetOpen(const std::string& key, bool open);

  // What Record did.
  enum Recorded {
    kUnchanged,  // the chunk holds the known text: nothing to record
    kRecorded,   // the difference is a step (of the open group, or its own)
    kUntracked,  // no known text: not recorded, the document is dirty
  };
  // The shared chunk of `key` now holds `chunk`'s bytes; records their
  // difference from the known text. A new step clears the redo steps.
  Recorded Record(const std::string& key, qel_CUtilSnkChunk* chunk);

  // --- Groups and steps ------------------------------------------------
  void Begin(const std::string& label);
  void End();
  bool InGroup() const { return m_Depth > 0; }
  bool CanUndo() const { return m_Depth == 0 && !m_Undo.empty(); }
  bool CanRedo() const { return m_Depth == 0 && !m_Redo.empty(); }
  // Takes back the last step: each document it changed gets its earlier
  // text, in its chunk and as its known text. `touched` receives the keys
  // of those documents, once each. False when there is no step, or when a
  // chunk no longer holds the text the step left (then the history of that
  // document is dropped and its chunk is left alone).
  bool Undo(std::vector<std::string>& touched) { return Step(true, touched); }
  // Does the last undone step again; as Undo otherwise.
  bool Redo(std::vector<std::string>& touched) { return Step(false, touched); }

  // --- Saved points ----------------------------------------------------
  // The text of `key` is what its file holds now.
  void MarkSaved(const std::string& key);
  // Whether `key` is at its saved point; true for a document the history
  // does not know.
  bool IsClean(const std::string& key) const;

  // --- Paths -----------------------------------------------------------
  // The document `from`, and every one below `from` + "/", takes the path
  // that replaces `from` by `to`; any document already at such a path is
  // forgotten first.
  void Rename(const std::string& from, const std::string& to);
  // Forgets `key` and every document below it: their steps, bases and
  // saved points (groups left empty go).
  void Forget(const std::string& key);
  // Forgets everything.
  void Clear();

  // --- Counted memory --------------------------------------------------
  // The heap bytes the steps hold (undo and redo, their bookkeeping
  // included): what the limit bounds.
  size_t StepBytes() const { return m_StepBytes; }
  // The heap bytes of the known texts.
  size_t BaseBytes() const;
  size_t UndoCount() const { return m_Undo.size(); }
  size_t RedoCount() const { return m_Redo.size(); }
  // How many steps the limit dropped since the last call.
  size_t TakeDropped();

 private:
  struct Doc {
    std::string key;
    qel_CUtilPtr<qel_CUtilSnkChunk> chunk;
    std::vector<unsigned char> base;
    bool hasBase = false;
    bool open = false;
    uint64_t state = 0;
    uint64_t saved = 0;
    size_t edits = 0;  // edits of kept steps that change it
  };
  struct Edit {
    Doc* doc;
    size_t pos;
    std::string removed;
    std::string inserted;
    uint64_t before;
    uint64_t after;
  };
  struct Group {
    std::string label;
    std::vector<Edit> edits;
    size_t bytes = 0;  // counted heap bytes, the group's own included
  };

  Doc* Find(const std::string& key) const;
  Doc& Make(const std::string& key);
  // Undo (`undo`) or redo.
  bool Step(bool undo, std::vector<std::string>& touched);
  // Applies the edits of `group` backwards (undo) or forwards.
  bool Apply(Group& group, bool undo, std::vector<std::string>& touched);
  static size_t EditBytes(const Edit& edit);
  void Recount(Group& group);
  // Drops the group's edits from their documents' counts, releasing bases.
  void Release(Group& group);
  void ReleaseIdle(Doc& doc);
  // Keeps the steps within the limit; the open group stays.
  void Trim();
  void DropDoc(Doc* doc);

  size_t m_Limit;
  std::map<std::string, std::unique_ptr<Doc>> m_Docs;
  std::deque<Group> m_Undo;
  std::deque<Group> m_Redo;  // back: the next to redo
  int m_Depth = 0;
  bool m_GroupOpen = false;  // m_Undo.back() is the open group
  uint64_t m_NextState = 0;
  size_t m_StepBytes = 0;
  size_t m_Dropped = 0;
};

#endif
