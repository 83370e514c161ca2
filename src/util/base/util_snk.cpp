/*
 * Keeps a chunk's bytes in its own vector, and both SetData and the chunk copy duplicate them, so
 * no two chunks share storage.
 */
#include "util/base/util_snk.h"

#include <climits>

qel_CUtilSnkChunk::qel_CUtilSnkChunk() = default;
qel_CUtilSnkChunk::qel_CUtilSnkChunk(const qel_CUtilSnkChunk& other) = default;
qel_CUtilSnkChunk& qel_CUtilSnkChunk::operator=(
    const qel_CUtilSnkChunk& other) = default;
qel_CUtilSnkChunk::~qel_CUtilSnkChunk() = default;

const unsigned char* qel_CUtilSnkChunk::GetData() const {
  return m_Bytes.empty() ? nullptr : m_Bytes.data();
}

int qel_CUtilSnkChunk::GetSize() const {
  // The int result stops at INT_MAX, so a larger size is never turned negative by the cast.
  return m_Bytes.size() > static_cast<std::size_t>(INT_MAX)
             ? INT_MAX
             : static_cast<int>(m_Bytes.size());
}

void qel_CUtilSnkChunk::SetData(const void* data, int size) {
  if (data == nullptr || size <= 0) {
    m_Bytes.clear();
    return;
  }
  const auto* bytes = static_cast<const unsigned char*>(data);
  // The source must lie outside m_Bytes, since vector::assign does not accept a range of its own
  // elements.
  m_Bytes.assign(bytes, bytes + size);
}

qel_CUtilPtr<qel_CUtilSnkChunk> qel_CUtilSnkWork::CreateChunkCopy(
    qel_CUtilSnkChunk* chunk) {
  if (chunk == nullptr) return qel_CUtilPtr<qel_CUtilSnkChunk>();
  // The copy constructor starts the new chunk at count 0, not at the source's count.
  return qel_CUtilPtr<qel_CUtilSnkChunk>(new qel_CUtilSnkChunk(*chunk));
}
