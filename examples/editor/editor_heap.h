// qel_CEditorHeap: counting engine heap hooks for the editor's leak report.
//
// Install() puts counting wrappers around the default hooks of sys_heap.h;
// call it first thing in main, before any engine object exists, so that
// every block it counts is also given back through it. LiveBlocks() is the
// number of engine blocks (objects and arrays) given and not yet taken back.
//
// Threading: the counters are atomic; the hooks may be called from any
// thread.
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_HEAP_H
#define QEL_EXAMPLES_EDITOR_EDITOR_HEAP_H

class qel_CEditorHeap {
 public:
  static void Install();
  static long LiveBlocks();
};

#endif
