#include "store/editor_blockpool.h"

void* qel_CEditorBlockPool::Take() {
  if (m_Free == nullptr) {
    m_Chunks.reserve(m_Chunks.size() + 1);
    char* chunk = static_cast<char*>(::operator new(m_Size * kBlocksPerChunk));
    m_Chunks.push_back(chunk);
    // The first block of the chunk is handed out first.
    for (size_t i = kBlocksPerChunk; i-- > 0;) m_Free = new (chunk + i * m_Size) Free{m_Free};
  }
  Free* block = m_Free;
  m_Free = block->next;
  ++m_InUse;
  return block;
}

void qel_CEditorBlockPool::Release() noexcept {
  if (m_InUse != 0) return;
  for (void* chunk : m_Chunks) ::operator delete(chunk);
  m_Chunks.clear();
  m_Free = nullptr;
}
