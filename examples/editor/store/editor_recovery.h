// qel_CEditorRecovery: keeps the unsaved text of every document of the open
// project in its recovery folder (editor_recovery_store.h), so that a crash,
// a kill or a failing module loses at most the last two seconds of typing.
//
// A change is written once typing has paused for kPauseMs, and at the
// latest kMaxDelayMs after the first change not yet written, whatever the
// typing. The text is copied on the GUI thread (the snapshot); the record
// is written on a worker thread of its own, so that a large document never
// holds up typing. Writes, removals and moves run in the order asked, so a
// removal (a save, a discard) is never overtaken by an earlier write.
// A failed write reaches the user once through the report function, with
// its reason; the text stays in the editor.
//
// A read-only recovery (headless runs) reads the ended sessions' documents
// and never writes, moves or removes anything.
//
// The snapshot and report functions are called on the GUI thread only.
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_RECOVERY_H
#define QEL_EXAMPLES_EDITOR_EDITOR_RECOVERY_H

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "store/editor_recovery_store.h"

class wxTimer;

class qel_CEditorRecovery {
 public:
  // The text of the document at `path` now, and the state of its file
  // when the text was read; false when it
  // has no unsaved changes (its record is removed then).
  using Snapshot = std::function<bool(const std::string& path, std::string& text,
                                      qel_SEditorFileState& state)>;
  using Report = std::function<void(const std::string& text)>;

  static const int kPauseMs = 1000;
  static const int kMaxDelayMs = 2000;

  qel_CEditorRecovery(Snapshot snapshot, Report report);
  // Finishes the writes asked for; the records stay (not a clean end).
  ~qel_CEditorRecovery();
  qel_CEditorRecovery(const qel_CEditorRecovery&) = delete;
  qel_CEditorRecovery& operator=(const qel_CEditorRecovery&) = delete;

  // Starts keeping the documents of the project at the canonical path
  // `project`, and reads what ended sessions left of it (Recovered).
  // `writable` false: reads only.
  void Open(const std::string& project, bool writable);
  // Ends the project: writes asked for are finished; `clean` removes this
  // session's records (the user saved or discarded everything).
  void Close(bool clean);
  bool IsWritable() const { return m_Writable; }

  // The documents the ended sessions left, found at Open; sorted by path.
  const std::vector<qel_SEditorRecovered>& Recovered() const { return m_Recovered; }
  // The user restored them: every changed document is written into this
  // session now, then the ended sessions are removed.
  void AdoptRecovered();
  // The user discarded them: the ended sessions are removed.
  void DiscardRecovered();

  // The document at `path` changed: its record follows within the delays.
  void Changed(const std::string& path);
  // The document at `path` has no unsaved text any more (saved, reverted,
  // discarded, closed): its record goes.
  void Removed(const std::string& path);
  // The document (or folder) at `from` is now at `to`: records follow.
  void Renamed(const std::string& from, const std::string& to);
  // Snapshots every changed document now and waits until the records are
  // on disk (or failed).
  void WriteNow();

  // This project's recovery folder and this session's (empty until the
  // first record); for messages and tests.
  std::string Folder() const;
  std::string SessionFolder();

 private:
  struct Task {
    enum Kind { kWrite, kRemove, kRekey, kClear, kAdopt, kDiscard } kind;
    std::string path;
    std::string to;
    std::string text;
    qel_SEditorFileState state;
  };
  class Timer;

  void OnTimer();
  void Snap();
  void Post(Task task);
  // Waits until the worker has run every task.
  void Drain();
  void Work();
  void TellError();

  Snapshot m_Snapshot;
  Report m_Report;
  bool m_Writable = false;
  std::vector<qel_SEditorRecovered> m_Recovered;
  // GUI thread: the paths changed since their last snapshot, and when the
  // first of them changed.
  std::set<std::string> m_Pending;
  std::chrono::steady_clock::time_point m_Since;
  std::unique_ptr<Timer> m_Timer;
  std::string m_Told;

  // Shared with the worker, under m_Mutex. The store is the worker's
  // while it runs; the GUI thread uses it only once drained.
  std::mutex m_Mutex;
  std::condition_variable m_Wake;
  std::condition_variable m_Idle;
  std::deque<Task> m_Tasks;
  bool m_Busy = false;
  bool m_Stop = false;
  std::string m_Error;
  qel_CEditorRecoveryStore m_Store;
  std::thread m_Worker;
};

#endif
