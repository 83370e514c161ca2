// qel_CGuiTestingHeap: counting engine-heap hooks for tests.
//
// qel_CGuiTestingHeap installs the four engine heap hooks for its lifetime and
// restores the previous ones when destroyed. Its blocks carry a header of
// their own in front of what the caller gets, so a block released through
// the wrong hook, or through the C runtime, is caught (a mismatch is counted,
// or the sanitizers report the bad free). It counts live blocks by kind,
// records the order of calls when asked, and can fail the N-th allocation or
// throw from it.
//
// Leaks: the heap keeps a list of its live blocks, each with the number of
// its request, the code that asked for it (the caller of the hook) and its
// owner: the label of the Owner scope open when it was given (the fixture
// opens one around each kind's self test). LeakText describes the blocks
// given since a request number and still live. On request (RecordBacktraces,
// or QEL_TESTING_HEAP_BACKTRACE=1 in the environment when the heap is made)
// it also records where each block was allocated, a backtrace, and prints
// it with the block.
//
// Blocks must be given and taken back while the same heap is installed:
// create the objects under test inside its scope. Heaps nest. Tests run on
// one thread.
#ifndef QEL_GUI_TESTING_GUI_TESTING_HEAP_H
#define QEL_GUI_TESTING_GUI_TESTING_HEAP_H

#include <functional>
#include <new>
#include <string>
#include <vector>

#include "sys/sys_heap.h"

class qel_CGuiTestingHeap {
 public:
  // One hook call, for the call record.
  struct Call {
    // Which of the four hooks was called.
    enum Kind { kNew, kDelete, kNewArray, kDeleteArray } kind;  // the hook
    unsigned int size;    // requested bytes (allocations)
    void* block;          // block given or taken back (null included)
    std::string file;     // array requests: the file passed
    int line;             // array requests: the line passed
  };

  qel_CGuiTestingHeap();
  ~qel_CGuiTestingHeap();
  qel_CGuiTestingHeap(const qel_CGuiTestingHeap&) = delete;
  qel_CGuiTestingHeap& operator=(const qel_CGuiTestingHeap&) = delete;

  // Live blocks: given and not yet taken back.
  int LiveObjects() const { return m_LiveObjects; }
  // Live array blocks.
  int LiveArrays() const { return m_LiveArrays; }
  // Live blocks of both kinds.
  int Live() const { return m_LiveObjects + m_LiveArrays; }
  // Bytes of the live blocks, as requested.
  long long LiveBytes() const { return m_LiveBytes; }
  // Allocation requests so far, failed ones included.
  int Allocations() const { return m_Allocations; }
  // Releases of a block through the other kind's hook, or of a block this
  // heap never gave.
  int Mismatches() const { return m_Mismatches; }

  // Fail (answer null to) the allocation request with this 1-based number,
  // counted from now; 0 turns failing off.
  void FailAt(int nth) { m_FailAt = nth; m_Counted = 0; Arm(nth); }
  // What ThrowAt throws: a std::bad_alloc that code under test cannot have
  // made itself, so a test can tell the hook's exception from its own.
  struct HookError : std::bad_alloc {
    // "test heap hook".
    const char* what() const noexcept override { return "test heap hook"; }
  };
  // Throw HookError from the request with this number instead.
  void ThrowAt(int nth) { m_ThrowAt = nth; m_Counted = 0; Arm(nth); }
  // Whether the request set by the last non-zero FailAt/ThrowAt has
  // happened; turning failing off keeps the answer.
  bool Fired() const { return m_Fired; }

  // Start recording calls (clears the record).
  void Record() { m_Calls.clear(); m_Recording = true; }
  // The calls recorded since Record().
  const std::vector<Call>& Calls() const { return m_Calls; }

  // The heap that is installed now, or null.
  static qel_CGuiTestingHeap* Current();

  // Whether each block given from now on records its backtrace (default:
  // QEL_TESTING_HEAP_BACKTRACE set and not "0" when the heap was made).
  void RecordBacktraces(bool on) { m_Backtraces = on; }
  // Whether blocks given now record their backtrace.
  bool RecordsBacktraces() const { return m_Backtraces; }
  // The number the next allocation request gets (requests count from 1).
  unsigned long long NextRequest() const { return m_Requests + 1; }

  // Makes `label` ("module 'm' (m.so), kind 'K'") the owner of the blocks
  // given while it lives; scopes nest, the innermost owns.
  class Owner {
   public:
    // Opens the scope on `heap` (borrowed; it outlives the scope).
    Owner(qel_CGuiTestingHeap& heap, const std::string& label);
    // Gives the owner of the scope around it back.
    ~Owner();
    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;

   private:
    qel_CGuiTestingHeap& m_Heap;
    int m_Outer;
  };

  // Names the file of a code address for LeakText; empty when it cannot.
  using FileOf = std::function<std::string(const void*)>;

  // One live block, for a leak report.
  struct Block {
    unsigned long long request;  // its request's number
    unsigned int size;           // requested bytes
    bool array;                  // given by the array hook
    std::string owner;           // the owner's label; empty: none
    const void* caller;          // the code that called the hook
    std::vector<const void*> frames;  // its backtrace, when recorded
  };
  // The live blocks given at request `since` or later, oldest first.
  std::vector<Block> LiveSince(unsigned long long since) const;
  // What is live of the blocks given since `since`, empty when nothing:
  // "left by the calls of <owner>: N, ..." (blocks of no owner as "code
  // outside a kind's calls"), then for each block, at most `maxBlocks`, a
  // line "block #<request>, <size> bytes, given by <function> in <file>"
  // and, when recorded, its backtrace, one "  at <function> in <file>" a
  // frame. Lines end with "\n". Describe while the code of the blocks'
  // callers is still loaded, so that it has names. `fileOf`, when given,
  // names the file of a code address (a module's own file rather than the
  // private copy the loader saw); empty: the loader's name.
  std::string LeakText(unsigned long long since, int maxBlocks = 10,
                       const FileOf& fileOf = FileOf()) const;

 private:
  static void* New(unsigned int size);
  static void Delete(void* block);
  static void* NewArray(unsigned int size, const char* file, int line);
  static void DeleteArray(void* block);
  void* Give(unsigned int size, bool array, const char* file, int line,
             const void* caller);
  void Take(void* block, bool array);
  bool ShouldFail();
  void Arm(int nth) {
    if (nth != 0) m_Fired = false;
  }

  qel_SysNewFuncType m_OldNew;
  qel_SysDeleteFuncType m_OldDelete;
  qel_SysNewArrayInfoFuncType m_OldNewArray;
  qel_SysDeleteArrayFuncType m_OldDeleteArray;
  qel_CGuiTestingHeap* m_Outer;
  int m_LiveObjects = 0;
  int m_LiveArrays = 0;
  long long m_LiveBytes = 0;
  int m_Allocations = 0;
  int m_Mismatches = 0;
  int m_FailAt = 0;
  int m_ThrowAt = 0;
  int m_Counted = 0;
  bool m_Fired = false;
  bool m_Recording = false;
  std::vector<Call> m_Calls;
  bool m_Backtraces = false;
  unsigned long long m_Requests = 0;
  struct qel_CGuiTestingHeapBlock* m_Newest = nullptr;  // the live blocks, newest first
  std::vector<std::string> m_Owners;      // labels; owner i+1 is m_Owners[i]
  int m_Owner = 0;                        // the open scope's, 0: none
};

#endif
