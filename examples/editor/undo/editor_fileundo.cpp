#include "undo/editor_fileundo.h"

#include <utility>

namespace {

bool Under(const std::string& path, const std::string& folder) {
  return path == folder ||
         (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
          path[folder.size()] == '/');
}

void Rekey(std::string& path, const std::string& from, const std::string& to) {
  if (!path.empty() && Under(path, from)) path = to + path.substr(from.size());
}

}  // namespace

void qel_CEditorFileUndo::Push(Step step) {
  m_Redo.clear();
  m_Undo.push_back(std::move(step));
  while (m_Undo.size() > kMaxSteps) m_Undo.pop_front();
}

void qel_CEditorFileUndo::Moved(const qel_CEditorFileOps& ops, const std::string& from,
                                const std::string& to) {
  Step step{Kind::kMove, from, to, {}, {}};
  ops.Identify(to, step.id);
  Push(std::move(step));
}

void qel_CEditorFileUndo::Made(const qel_CEditorFileOps& ops, const std::string& path) {
  Step step{Kind::kMadeFile, std::string(), path, {}, {}};
  ops.Identify(path, step.id);
  if (step.id.folder) step.kind = Kind::kMadeFolder;
  Push(std::move(step));
}

void qel_CEditorFileUndo::Copied(const qel_CEditorFileOps& ops, const std::string& path) {
  Step step{Kind::kCopy, std::string(), path, {}, {}};
  ops.Identify(path, step.id);
  Push(std::move(step));
}

void qel_CEditorFileUndo::Trashed(const std::string& path, const qel_SEditorTrashed& trashed) {
  Push(Step{Kind::kTrash, std::string(), path, {}, trashed});
}

std::string qel_CEditorFileUndo::Label(const Step& step) {
  switch (step.kind) {
    case Kind::kMove:
      return qel_CEditorFileOps::FolderOf(step.from) == qel_CEditorFileOps::FolderOf(step.path)
                 ? "rename " + step.from + " to " + qel_CEditorFileOps::NameOf(step.path)
                 : "move " + step.from + " to " + step.path;
    case Kind::kMadeFile:
      return "new file " + step.path;
    case Kind::kMadeFolder:
      return "new folder " + step.path;
    case Kind::kCopy:
      return "duplicate " + step.path;
    case Kind::kTrash:
      return "move " + step.path + " to the trash";
  }
  return std::string();
}

std::string qel_CEditorFileUndo::UndoLabel() const {
  return m_Undo.empty() ? std::string() : Label(m_Undo.back());
}

std::string qel_CEditorFileUndo::RedoLabel() const {
  return m_Redo.empty() ? std::string() : Label(m_Redo.back());
}

std::string qel_CEditorFileUndo::WouldRemove(bool undo) const {
  const std::deque<Step>& steps = undo ? m_Undo : m_Redo;
  if (steps.empty()) return std::string();
  const Step& step = steps.back();
  const bool removes = undo ? step.kind != Kind::kMove && step.kind != Kind::kTrash
                            : step.kind == Kind::kTrash;
  return removes ? step.path : std::string();
}

std::string qel_CEditorFileUndo::WouldMove(bool undo) const {
  const std::deque<Step>& steps = undo ? m_Undo : m_Redo;
  if (steps.empty() || steps.back().kind != Kind::kMove) return std::string();
  return undo ? steps.back().path : steps.back().from;
}

bool qel_CEditorFileUndo::Apply(const qel_CEditorFileOps& ops, Step& step, bool undo,
                                qel_SEditorFileChange& change, std::string& reason) {
  // The entry the step left must still be there, as it was.
  qel_SEditorEntryId now;
  const bool there = ops.Identify(step.path, now);
  const bool expectThere = undo ? step.kind != Kind::kTrash : step.kind == Kind::kTrash;
  if (expectThere && step.kind == Kind::kMove && !undo) {
    // Redo of a move: the entry is back at its old path.
    if (!ops.Identify(step.from, now) || !(now == step.id)) {
      reason = step.from + " is no longer the entry that was moved";
      return false;
    }
  } else if (expectThere && (!there || !(now == step.id))) {
    reason = step.path + " is no longer the entry that was " +
             (step.kind == Kind::kMove ? "moved there" : "made");
    return false;
  }
  switch (step.kind) {
    case Kind::kMove: {
      const std::string& from = undo ? step.path : step.from;
      const std::string& to = undo ? step.from : step.path;
      if (!ops.Move(from, to, reason)) return false;
      change = {from, to};
      return true;
    }
    case Kind::kMadeFile:
    case Kind::kMadeFolder: {
      if (undo) {
        if (!ops.RemoveMade(step.path, step.id, reason)) return false;
        change = {step.path, std::string()};
        return true;
      }
      std::string made;
      const std::string folder = qel_CEditorFileOps::FolderOf(step.path);
      const std::string name = qel_CEditorFileOps::NameOf(step.path);
      const bool ok = step.kind == Kind::kMadeFile ? ops.NewFile(folder, name, made, reason)
                                                    : ops.NewFolder(folder, name, made, reason);
      if (!ok) return false;
      ops.Identify(step.path, step.id);
      change = {std::string(), step.path};
      return true;
    }
    case Kind::kCopy:
    case Kind::kTrash: {
      // A copy undone and a trashed entry are in the trash; the others are
      // on disk at their path.
      const bool toTrash = (step.kind == Kind::kCopy) == undo;
      if (toTrash) {
        if (!ops.Trash(step.path, step.trashed, reason)) return false;
        change = {step.path, std::string()};
        return true;
      }
      if (!ops.Restore(step.trashed, step.path, reason)) return false;
      ops.Identify(step.path, step.id);
      change = {std::string(), step.path};
      return true;
    }
  }
  return false;
}

bool qel_CEditorFileUndo::Undo(const qel_CEditorFileOps& ops, qel_SEditorFileChange& change,
                               std::string& reason) {
  if (m_Undo.empty()) {
    reason = "no file operation to undo";
    return false;
  }
  if (!Apply(ops, m_Undo.back(), true, change, reason)) return false;
  m_Redo.push_back(std::move(m_Undo.back()));
  m_Undo.pop_back();
  return true;
}

bool qel_CEditorFileUndo::Redo(const qel_CEditorFileOps& ops, qel_SEditorFileChange& change,
                               std::string& reason) {
  if (m_Redo.empty()) {
    reason = "no file operation to redo";
    return false;
  }
  if (!Apply(ops, m_Redo.back(), false, change, reason)) return false;
  m_Undo.push_back(std::move(m_Redo.back()));
  m_Redo.pop_back();
  return true;
}

void qel_CEditorFileUndo::Clear() {
  m_Undo.clear();
  m_Redo.clear();
}

void qel_CEditorFileUndo::Rename(const std::string& from, const std::string& to) {
  for (std::deque<Step>* steps : {&m_Undo, &m_Redo})
    for (Step& step : *steps) {
      Rekey(step.from, from, to);
      Rekey(step.path, from, to);
    }
}
