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
  qel_CUtilSnkChunk(const qel_CUtilSnkChunk& other);
  qel_CUtilSnkChunk& operator=(const qel_CUtilSnkChunk& other);
  ~qel_CUtilSnkChunk() override;

  const qel_CUtilStr& GetName() const { return m_Name; }
  void SetName(const qel_CUtilStr& name) { m_Name = name; }

  // The bytes; null when the chunk is empty.
  const unsigned char* GetData() const;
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
