#include "store/editor_recovery.h"

#include <wx/timer.h>

#include <algorithm>

class qel_CEditorRecovery::Timer : public wxTimer {
 public:
  explicit Timer(qel_CEditorRecovery* owner) : m_Owner(owner) {}
  void Notify() override { m_Owner->OnTimer(); }

 private:
  qel_CEditorRecovery* m_Owner;
};

qel_CEditorRecovery::qel_CEditorRecovery(Snapshot snapshot, Report report)
    : m_Snapshot(std::move(snapshot)), m_Report(std::move(report)) {}

qel_CEditorRecovery::~qel_CEditorRecovery() {
  if (m_Timer != nullptr) m_Timer->Stop();
  {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Stop = true;
  }
  m_Wake.notify_all();
  if (m_Worker.joinable()) m_Worker.join();
}

void qel_CEditorRecovery::Open(const std::string& project, bool writable) {
  Close(false);
  m_Writable = writable;
  m_Store.Open(project);
  m_Recovered = m_Store.ReadEnded();
  // Only an editor that may restore or discard them holds them meanwhile.
  if (!writable) m_Store.ReleaseEnded();
  if (writable && m_Timer == nullptr) m_Timer.reset(new Timer(this));
}

void qel_CEditorRecovery::Close(bool clean) {
  if (m_Timer != nullptr) m_Timer->Stop();
  if (m_Writable) {
    if (clean) {
      m_Pending.clear();
      Post(Task{Task::kClear, {}, {}, {}, {}});
    } else {
      Snap();
    }
  }
  Drain();
  TellError();
  m_Store.Close();
  m_Writable = false;
  m_Recovered.clear();
  m_Pending.clear();
}

void qel_CEditorRecovery::AdoptRecovered() {
  if (!m_Writable) return;
  Snap();
  Post(Task{Task::kAdopt, {}, {}, {}, {}});
  Drain();
  TellError();
  m_Recovered.clear();
}

void qel_CEditorRecovery::DiscardRecovered() {
  if (!m_Writable) return;
  Post(Task{Task::kDiscard, {}, {}, {}, {}});
  Drain();
  m_Recovered.clear();
}

void qel_CEditorRecovery::Changed(const std::string& path) {
  if (!m_Writable || m_Timer == nullptr) return;
  const auto now = std::chrono::steady_clock::now();
  if (m_Pending.empty()) m_Since = now;
  m_Pending.insert(path);
  // A pause in typing, but never later than the longest delay after the
  // first change not yet written.
  const auto waited =
      std::chrono::duration_cast<std::chrono::milliseconds>(now - m_Since).count();
  const long long delay =
      std::max(0LL, std::min<long long>(kPauseMs, kMaxDelayMs - waited));
  m_Timer->StartOnce(static_cast<int>(std::max(1LL, delay)));
}

void qel_CEditorRecovery::Removed(const std::string& path) {
  if (!m_Writable) return;
  m_Pending.erase(path);
  Post(Task{Task::kRemove, path, {}, {}, {}});
}

void qel_CEditorRecovery::Renamed(const std::string& from, const std::string& to) {
  if (!m_Writable) return;
  // Changes waiting for their snapshot are taken under the new paths.
  std::set<std::string> pending;
  for (const std::string& path : m_Pending) {
    const bool below = path.compare(0, from.size() + 1, from + "/") == 0;
    pending.insert(path == from || below ? to + path.substr(from.size()) : path);
  }
  m_Pending.swap(pending);
  Post(Task{Task::kRekey, from, to, {}, {}});
}

void qel_CEditorRecovery::WriteNow() {
  if (!m_Writable) return;
  if (m_Timer != nullptr) m_Timer->Stop();
  Snap();
  Drain();
  TellError();
}

std::string qel_CEditorRecovery::Folder() const { return m_Store.Folder(); }

std::string qel_CEditorRecovery::SessionFolder() {
  Drain();
  return m_Store.SessionFolder();
}

void qel_CEditorRecovery::OnTimer() {
  Snap();
  TellError();
}

void qel_CEditorRecovery::Snap() {
  std::set<std::string> pending;
  pending.swap(m_Pending);
  for (const std::string& path : pending) {
    Task task{Task::kWrite, path, {}, {}, {}};
    if (!m_Snapshot || !m_Snapshot(path, task.text, task.state)) task.kind = Task::kRemove;
    Post(std::move(task));
  }
}

void qel_CEditorRecovery::Post(Task task) {
  {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // A write not yet taken is replaced by the newer text of its path.
    if (task.kind == Task::kWrite) {
      for (Task& queued : m_Tasks) {
        if (queued.kind == Task::kWrite && queued.path == task.path) {
          queued = std::move(task);
          return;
        }
      }
    }
    m_Tasks.push_back(std::move(task));
    if (!m_Worker.joinable()) m_Worker = std::thread(&qel_CEditorRecovery::Work, this);
  }
  m_Wake.notify_one();
}

void qel_CEditorRecovery::Drain() {
  std::unique_lock<std::mutex> lock(m_Mutex);
  m_Idle.wait(lock, [this] { return m_Tasks.empty() && !m_Busy; });
}

void qel_CEditorRecovery::Work() {
  bool failed = false;  // a write failed since the last adoption
  std::unique_lock<std::mutex> lock(m_Mutex);
  for (;;) {
    m_Wake.wait(lock, [this] { return m_Stop || !m_Tasks.empty(); });
    if (m_Tasks.empty()) return;  // stopping, every task done
    Task task = std::move(m_Tasks.front());
    m_Tasks.pop_front();
    m_Busy = true;
    lock.unlock();
    std::string error;
    switch (task.kind) {
      case Task::kWrite:
        if (!m_Store.Write(task.path, task.text, task.state, error)) {
          error = "cannot keep the unsaved text of " + task.path + " for recovery (" +
                  m_Store.Folder() + "): " + error;
          failed = true;
        }
        break;
      case Task::kRemove:
        m_Store.Remove(task.path);
        break;
      case Task::kRekey:
        if (!m_Store.Rekey(task.path, task.to, error))
          error = "cannot move the recovery data of " + task.path + ": " + error;
        break;
      case Task::kClear:
        m_Store.Clear();
        break;
      case Task::kAdopt:
        // The ended sessions go only once their text is in this one.
        if (!failed) m_Store.DropEnded();
        failed = false;
        break;
      case Task::kDiscard:
        m_Store.DropEnded();
        break;
    }
    lock.lock();
    if (!error.empty()) m_Error = error;
    m_Busy = false;
    if (m_Tasks.empty()) m_Idle.notify_all();
  }
}

void qel_CEditorRecovery::TellError() {
  std::string error;
  {
    std::lock_guard<std::mutex> lock(m_Mutex);
    error.swap(m_Error);
  }
  if (error.empty() || error == m_Told) return;
  m_Told = error;
  if (m_Report) m_Report(error);
}
