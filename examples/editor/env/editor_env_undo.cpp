// The environment's undo, in one place: what the history of editor_undo.h
// is told (documents opened, changes recorded, steps undone and redone,
// old steps dropped) and the unsaved-changes state that follows it.
#include <string>
#include <vector>

#include "env/editor_env.h"

void qel_CEditorEnv::OpenInHistory(const std::string& normal, qel_CUtilSnkChunk* chunk,
                                   qel_CGuiInterfDep* edit) {
  // The history knows the text of a document open for editing, so that
  // typing into it adds only what each change does.
  m_History.SetOpen(normal, true);
  if (chunk != nullptr && !m_History.HasBase(normal) && m_History.IsClean(normal) &&
      !edit->DepPreventModify() && CanModify(normal))
    m_History.SetBase(normal, chunk, chunk->GetData(), static_cast<size_t>(chunk->GetSize()));
}

bool qel_CEditorEnv::RecordChange(qel_CUtilSnkChunk* chunk, const std::string& path) {
  if (m_Applying) return true;
  const bool clean = m_History.IsClean(path);
  if (!m_History.HasBase(path) && clean) {
    // The first change of a document nobody had open: the file holds the
    // text before it, unless it changed on disk since it was read.
    qel_CUtilSnkChunk before;
    if (!m_Store.ChangedOnDisk(path) &&
        m_Store.ReadInto(path, m_Store.SizeLimit(), before, nullptr))
      m_History.SetBase(path, chunk, before.GetData(),
                        static_cast<size_t>(before.GetSize()));
  }
  const qel_CEditorUndo::Recorded recorded = m_History.Record(path, chunk);
  if (recorded == qel_CEditorUndo::kUntracked)
    EnvSetStatusText(("no undo for this change of " + path +
                      (clean ? ": the file changed on disk since it was read"
                             : ": its earlier text is no longer kept"))
                         .c_str());
  TellDropped();
  return recorded != qel_CEditorUndo::kUnchanged;
}

void qel_CEditorEnv::FollowHistory(const std::string& path) {
  const auto own = m_Owns.find(path);
  if (own == m_Owns.end() || own->second == nullptr) return;
  const bool clean = m_History.IsClean(path);
  own->second->SetDirty(!clean);
  if (!clean) return;
  for (qel_CGuiInterfDep* dep : m_Views.Live(&path))
    if (dep != nullptr) dep->DepResetDirty();
}

void qel_CEditorEnv::DirtyChanged(const std::string& normal) {
  wxTreeItemId item;
  EnvFindItemOfPath(item, normal.c_str());
  if (item.IsOk()) EnvRefreshItem(item);
  std::string shown;
  if (m_Prop != nullptr && m_Views.PathOf(static_cast<qel_CGuiInterfProp*>(m_Prop), shown) && shown == normal)
    m_Prop->DepRefresh();
  m_Shell->ShellDocumentChanged();
  // Dirty: its text is kept; clean again: its record goes.
  m_Recovery.Changed(normal);
}

namespace {

// "64 MiB", "8 KiB", "100 bytes".
std::string SizeText(size_t bytes) {
  if (bytes >= (size_t(1) << 20) && bytes % (size_t(1) << 20) == 0)
    return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}

}  // namespace

void qel_CEditorEnv::TellDropped() {
  const size_t dropped = m_History.TakeDropped();
  if (dropped == 0) return;
  EnvSetStatusText(("undo keeps at most " + SizeText(m_History.Limit()) + " of steps: " +
                    (dropped == 1 ? std::string("the oldest step was")
                                  : "the " + std::to_string(dropped) + " oldest steps were") +
                    " dropped")
                       .c_str());
}

bool qel_CEditorEnv::StepHistory(bool undo) {
  // Edits the open views have not handed over yet are the last steps.
  if (!m_History.InGroup()) FlushEdits([](const void*) { return true; }, false);
  if (undo ? !m_History.CanUndo() : !m_History.CanRedo()) return false;
  std::vector<std::string> touched;
  const bool done = undo ? m_History.Undo(touched) : m_History.Redo(touched);
  m_Applying = true;
  for (const std::string& path : touched) {
    qel_CUtilSnkChunk* chunk = m_Store.Known(path);
    if (chunk != nullptr) EnvChunkChanged(chunk, nullptr);
  }
  m_Applying = false;
  if (!done)
    EnvSetStatusText(undo ? "cannot undo: a document was changed without telling the history; "
                            "its steps are dropped, its text is kept"
                          : "cannot redo: a document was changed without telling the history; "
                            "its steps are dropped, its text is kept");
  TellDropped();
  return done;
}

void qel_CEditorEnv::EnvUndoBegin(const qel_CUtilStr& label) {
  m_History.Begin(label.GetChars());
}

void qel_CEditorEnv::EnvUndoEnd() {
  m_History.End();
  TellDropped();
}

bool qel_CEditorEnv::EnvCanUndo() { return m_History.CanUndo(); }
bool qel_CEditorEnv::EnvCanRedo() { return m_History.CanRedo(); }
bool qel_CEditorEnv::EnvUndo() { return StepHistory(true); }
bool qel_CEditorEnv::EnvRedo() { return StepHistory(false); }
