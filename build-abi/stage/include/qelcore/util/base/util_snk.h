// Engine chunks: qel_CUtilSnkChunk, a counted block of named bytes, and
// qel_CUtilSnkWork, the operations on chunks.
//
// A chunk is a counted object (util_ptrbase.h): hold it through
// qel_CUtilPtr<qel_CUtilSnkChunk>. Raw chunk pointers that cross an interface
// are borrowed. A chunk may be counted from several threads; its contents are
// not synchronised.
#ifndef QEL_UTIL_BASE_UTIL_SNK_H
#define QEL_UTIL_BASE_UTIL_SNK_H

#include <vector>

#include "util/base/util_api.h"
#include "util/base/util_ptr.h"
#include "util/base/util_ptrbase.h"
#include "util/base/util_str.h"

class QEL_UTIL_API qel_CUtilSnkChunk : public qel_CUtilPtrBase {
 public:
  // An unnamed, empty chunk.
  qel_CUtilSnkChunk();
  // A new chunk (count 0) with the name and a copy of the bytes of `other`.
  qel_CUtilSnkChunk(const qel_CUtilSnkChunk& other);
  // Takes the name and a copy of the bytes of `other`; the count stays.
  qel_CUtilSnkChunk& operator=(const qel_CUtilSnkChunk& other);
  ~qel_CUtilSnkChunk() override;

  // The chunk's name; valid until it is renamed or the chunk ends.
  const qel_CUtilStr& GetName() const { return m_Name; }
  // Renames the chunk (a copy of `name`).
  void SetName(const qel_CUtilStr& name) { m_Name = name; }

  // The bytes; null when the chunk is empty.
  const unsigned char* GetData() const;
  // Number of bytes; 0 when empty.
  int GetSize() const;
  // Replaces the bytes with a copy of `size` bytes at `data`. A negative size
  // or null data with a positive size empties the chunk.
  void SetData(const void* data, int size);

 private:
  qel_CUtilStr m_Name;
  std::vector<unsigned char> m_Bytes;
};

class QEL_UTIL_API qel_CUtilSnkWork {
 public:
  // A new, distinct chunk with the name and bytes of `chunk`; the caller
  // owns its reference. Null for null.
  static qel_CUtilPtr<qel_CUtilSnkChunk> CreateChunkCopy(
      qel_CUtilSnkChunk* chunk);
};

#endif
