// The wxWidgets application of the benchmarks, and the companion thread.
//
// qel_BenchWxStart initialises a real wxApp (GTK, under a display or Xvfb)
// with one hidden top-level frame; qel_BenchWxStop tears both down. Tree
// controls are created as children of that frame.
//
// qel_CBenchCompanionThread keeps a second thread alive, parked on a
// condition variable, for its lifetime. A GTK editor always runs several
// threads; with only one, the C++ runtime lets std::shared_ptr skip its
// atomic operations, and the comparison with the engine's counted pointer
// (always atomic) would measure that shortcut instead of the pointers.
#ifndef QEL_BENCH_BENCH_WXAPP_H
#define QEL_BENCH_BENCH_WXAPP_H

#include <condition_variable>
#include <mutex>
#include <thread>

class wxFrame;
class wxTreeCtrl;

// False when wxWidgets cannot start (no display).
bool qel_BenchWxStart(int& argc, char** argv);
void qel_BenchWxStop();
// The hidden frame; valid between start and stop.
wxFrame* qel_BenchFrame();
// A new tree control with a hidden root, child of the frame; the frame owns
// it, the caller may delete it earlier.
wxTreeCtrl* qel_BenchNewTreeCtrl();

class qel_CBenchCompanionThread {
 public:
  qel_CBenchCompanionThread();
  ~qel_CBenchCompanionThread();
  qel_CBenchCompanionThread(const qel_CBenchCompanionThread&) = delete;
  qel_CBenchCompanionThread& operator=(const qel_CBenchCompanionThread&) =
      delete;

 private:
  std::mutex m_Mutex;
  std::condition_variable m_Cond;
  bool m_Stop = false;
  std::thread m_Thread;
};

#endif
