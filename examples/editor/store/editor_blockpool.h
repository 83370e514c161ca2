// qel_CEditorBlockPool and qel_CEditorPoolAllocator: single objects of one
// size carved from large chunks, for a node-based container that holds
// very many small nodes (the view list: one node per item of a large
// project).
//
// The pool takes its block size from the first single object asked for;
// single objects of that size come from chunks of 1,024 blocks and go back
// to a free list, everything else (arrays, other sizes) goes to the
// ordinary heap. A block costs its size, with no heap header, and
// blocks handed out one after the other lie next to each other. Chunks are
// given back when the pool ends, or by Release once no block is in use.
//
// Ownership: the pool outlives every allocator that refers to it and every
// block it handed out. Threading: one thread.
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_BLOCKPOOL_H
#define QEL_EXAMPLES_EDITOR_EDITOR_BLOCKPOOL_H

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

class qel_CEditorBlockPool {
 public:
  qel_CEditorBlockPool() = default;
  qel_CEditorBlockPool(const qel_CEditorBlockPool&) = delete;
  qel_CEditorBlockPool& operator=(const qel_CEditorBlockPool&) = delete;
  ~qel_CEditorBlockPool() { Release(); }

  // Whether single objects of `size` bytes (aligned to `align`) come from
  // here; the first such call fixes the size.
  bool Serves(size_t size, size_t align) {
    if (align > alignof(std::max_align_t) || size < sizeof(Free)) return false;
    if (m_Size == 0) m_Size = size;
    return size == m_Size;
  }
  // A block of the pool's size; throws std::bad_alloc like operator new.
  void* Take();
  void Give(void* block) noexcept {
    Free* free = static_cast<Free*>(block);
    free->next = m_Free;
    m_Free = free;
    --m_InUse;
  }
  // Gives every chunk back; only when no block is in use.
  void Release() noexcept;

 private:
  static const size_t kBlocksPerChunk = 1024;
  struct Free {
    Free* next;
  };

  size_t m_Size = 0;
  size_t m_InUse = 0;
  Free* m_Free = nullptr;
  std::vector<void*> m_Chunks;
};

template <class T>
class qel_CEditorPoolAllocator {
 public:
  using value_type = T;

  explicit qel_CEditorPoolAllocator(qel_CEditorBlockPool* pool) noexcept
      : m_Pool(pool) {}
  template <class U>
  qel_CEditorPoolAllocator(const qel_CEditorPoolAllocator<U>& other) noexcept
      : m_Pool(other.Pool()) {}

  T* allocate(size_t n) {
    if (n == 1 && m_Pool->Serves(sizeof(T), alignof(T)))
      return static_cast<T*>(m_Pool->Take());
    return std::allocator<T>().allocate(n);
  }
  void deallocate(T* p, size_t n) noexcept {
    if (n == 1 && m_Pool->Serves(sizeof(T), alignof(T)))
      m_Pool->Give(p);
    else
      std::allocator<T>().deallocate(p, n);
  }

  qel_CEditorBlockPool* Pool() const noexcept { return m_Pool; }
  template <class U>
  bool operator==(const qel_CEditorPoolAllocator<U>& other) const noexcept {
    return m_Pool == other.Pool();
  }
  template <class U>
  bool operator!=(const qel_CEditorPoolAllocator<U>& other) const noexcept {
    return m_Pool != other.Pool();
  }

 private:
  qel_CEditorBlockPool* m_Pool;
};

#endif
