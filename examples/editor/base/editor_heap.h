// qel_CEditorHeap: counting engine heap hooks for the editor's leak report,
// with the owner of each block: the module and kind whose call was running
// when the block was given.
//
// Install() puts counting wrappers around the default hooks of sys_heap.h;
// call it first thing in main, before any engine object exists, so that
// every block it counts is also given back through it. LiveBlocks() is the
// number of engine blocks (objects and arrays) given and not yet taken back.
//
// Owners: AddOwner names one (a module's kind) and returns its number; the
// editor marks the calls it makes into a kind's code with an Owner scope of
// that number (qel_CEditorModules::Guard does), and every block given
// inside the scope, by the module's code or by code it calls, counts for
// the owner until it is taken back. Blocks given outside any scope count
// for owner 0, the editor. A block costs 16 bytes more.
//
// Threading: the counters are atomic and the hooks may be called from any
// thread; the current owner is the calling thread's; AddOwner and
// LiveByOwner on the GUI thread.
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_HEAP_H
#define QEL_EXAMPLES_EDITOR_EDITOR_HEAP_H

#include <string>
#include <utility>
#include <vector>

class qel_CEditorHeap {
 public:
  static void Install();
  static long LiveBlocks();

  // A new owner named `label` ("module 'm', kind 'k'"); its number, or 0
  // (the editor) once kMaxOwners are in use.
  static int AddOwner(const std::string& label);
  // The owners with live blocks, by label (owners of one label added up),
  // most blocks first; owner 0 as "the editor's own code".
  static std::vector<std::pair<std::string, long>> LiveByOwner();
  // "; left by the calls of <label>: N, ..." for the owners other than the
  // editor with live blocks, then "the editor's own code: N" if any; empty
  // when no block is live.
  static std::string LiveText();

  // Makes `owner` the calling thread's current owner while it lives; 0
  // keeps the current one (a call of code that belongs to no kind).
  class Owner {
   public:
    explicit Owner(int owner);
    ~Owner();
    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;

   private:
    int m_Outer;
  };

  static const int kMaxOwners = 4096;
};

#endif
