// qel_CEditorFileUndo: the history of the tree's file operations, for
// Edit > Undo and Redo while the tree has the keyboard.
//
// Each step remembers which entry it left where (its device and inode), so
// an undo never acts on another entry: a step whose entry changed since
// (moved away, replaced, no longer empty) or whose old name is taken now
// is refused with the reason, and nothing changes; the step stays for a
// later try. Undoing
//   a rename or move moves the entry back (never onto a taken name);
//   a new file or folder removes it while it is still empty;
//   a duplicate moves the copy to the trash;
//   a move to the trash restores the entry from the trash (its record
//   goes with it).
// Redo does the step again. A new step clears the redo steps. At most
// kMaxSteps steps are kept, the oldest going first.
//
// Threading: the GUI thread.
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_FILEUNDO_H
#define QEL_EXAMPLES_EDITOR_EDITOR_FILEUNDO_H

#include <deque>
#include <string>

#include "project/editor_fileops.h"

// What an undo or redo changed on disk: an entry moved from `from` to
// `to`; `from` empty: it appeared at `to`; `to` empty: it went from `from`.
struct qel_SEditorFileChange {
  std::string from;
  std::string to;
};

class qel_CEditorFileUndo {
 public:
  static const size_t kMaxSteps = 200;

  // The operations done, to be undone; `ops` gives each entry's identity.
  void Moved(const qel_CEditorFileOps& ops, const std::string& from, const std::string& to);
  void Made(const qel_CEditorFileOps& ops, const std::string& path);
  void Copied(const qel_CEditorFileOps& ops, const std::string& path);
  void Trashed(const std::string& path, const qel_SEditorTrashed& trashed);

  bool CanUndo() const { return !m_Undo.empty(); }
  bool CanRedo() const { return !m_Redo.empty(); }
  // "rename a to b", "new file c" ...: what Undo or Redo would do.
  std::string UndoLabel() const;
  std::string RedoLabel() const;
  // The path whose entry the next undo (redo) takes out of the project
  // (to the trash, or removed), and the one it moves; empty when none.
  std::string WouldRemove(bool undo) const;
  std::string WouldMove(bool undo) const;
  // Undoes (redoes) the last step through `ops`; false with `reason` and
  // nothing changed when it cannot be, `change` saying what moved.
  bool Undo(const qel_CEditorFileOps& ops, qel_SEditorFileChange& change, std::string& reason);
  bool Redo(const qel_CEditorFileOps& ops, qel_SEditorFileChange& change, std::string& reason);
  // Forgets every step (another project).
  void Clear();
  // Paths under `from` in the steps now live under `to` (a document or
  // folder renamed by other means than this history).
  void Rename(const std::string& from, const std::string& to);

 private:
  enum class Kind { kMove, kMadeFile, kMadeFolder, kCopy, kTrash };
  struct Step {
    Kind kind;
    std::string from;            // kMove: the old path
    std::string path;            // where the entry is once the step is done
    qel_SEditorEntryId id;       // the entry at `path` once done
    qel_SEditorTrashed trashed;  // kTrash done, kCopy undone: where it went
  };
  static std::string Label(const Step& step);
  // Takes `step` back (`undo`) or does it again; false with `reason`.
  static bool Apply(const qel_CEditorFileOps& ops, Step& step, bool undo,
                    qel_SEditorFileChange& change, std::string& reason);
  void Push(Step step);

  std::deque<Step> m_Undo;
  std::deque<Step> m_Redo;
};

#endif
