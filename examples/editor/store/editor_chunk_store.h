// qel_CEditorChunkStore: the project's files as chunks: the chunk each file
// is shared as, what is known of each file as it was read or last saved,
// previews of files above the size limit, and the checks of the files on
// disk since.
//
// Every file is one chunk, named after its project path; every holder of a
// path shares one chunk. A file's bytes are read when its chunk is first
// asked for, never before. A file larger than SizeLimit gives a read-only
// preview chunk of its first bytes, which is never saved. Writes go through
// qel_EditorSaveFile (editor_save.h): a compare-and-swap against the file as
// it was read.
//
// Ownership: the environment owns the store; the project is borrowed and
// outlives it. The store holds a reference to each chunk it hands out
// until Clear.
//
// Threading: the GUI thread.
#ifndef QEL_EXAMPLES_EDITOR_STORE_EDITOR_CHUNK_STORE_H
#define QEL_EXAMPLES_EDITOR_STORE_EDITOR_CHUNK_STORE_H

#include <map>
#include <set>
#include <string>
#include <vector>

#include "project/editor_project.h"
#include "store/editor_save.h"
#include "util/base/util_ptr.h"
#include "util/base/util_snk.h"

class qel_CEditorChunkStore {
 public:
  // The file as its chunk was read or last saved, to notice changes made
  // on disk since.
  struct Loaded {
    qel_SEditorFileState state;
    bool preview = false;
  };

  // `project` is borrowed and outlives the store.
  explicit qel_CEditorChunkStore(qel_CEditorProject* project) : m_Project(project) {}

  // Files larger than this many bytes open as read-only previews.
  void SetSizeLimit(long long bytes) { m_SizeLimit = bytes; }
  long long SizeLimit() const { return m_SizeLimit; }

  // The shared chunk of the normal path `normal`, read now when it is not
  // known yet (`read` tells, may be null); null (the project's LastError
  // says why) when the file cannot be read.
  qel_CUtilPtr<qel_CUtilSnkChunk> Find(const std::string& normal, bool* read = nullptr);
  // The shared chunk of `normal` when known; null otherwise. Nothing is read.
  qel_CUtilSnkChunk* Known(const std::string& normal) const;
  // Makes `chunk` the shared chunk of `normal` (a text whose file is gone).
  void Adopt(const std::string& normal, qel_CUtilSnkChunk* chunk) { m_Chunks[normal] = chunk; }
  // The project path of a shared chunk; empty for any other chunk.
  std::string PathOf(const qel_CUtilSnkChunk* chunk) const;
  // A new chunk, not shared, of the whole file at `normal`; null (with the
  // reason) when it cannot be read or is above the size limit.
  qel_CUtilPtr<qel_CUtilSnkChunk> ReadCopy(const std::string& normal);
  // Reads the file at `normal` into `chunk`, with its status in `loaded`
  // (may be null); above `max` bytes only its first bytes, as a preview.
  bool ReadInto(const std::string& normal, long long max, qel_CUtilSnkChunk& chunk,
                Loaded* loaded);
  // The shared chunk of `normal` takes the file's bytes again; false (with
  // the reason) when it cannot be read. Nothing happens to an unknown path.
  bool Reread(const std::string& normal);

  // What is known of the file of `normal` as read; null when it was never
  // read.
  const Loaded* LoadedOf(const std::string& normal) const;
  // The file of `normal` is now `state` (a save wrote it, or a recovered
  // text was read from it).
  void SetState(const std::string& normal, const qel_SEditorFileState& state,
                bool preview = false);
  // Whether the shared chunk of `normal` is a preview of a larger file.
  bool IsPreview(const std::string& normal) const;
  // Whether the file of `normal` may be changed (writable, no preview);
  // false with the reason.
  bool CanModify(const std::string& normal);
  // Whether the file differs on disk from when its chunk was read.
  // A check may note that the file is old enough for its times to tell.
  bool ChangedOnDisk(const std::string& normal);
  // The mark each file read has now: "gone", "conflict", "changed on disk"
  // or "" (as read), by path.
  std::vector<std::pair<std::string, std::string>> DiskMarks();
  // A restored text whose file changed since it was read: a save asks.
  void SetConflict(const std::string& normal, bool conflict);
  // Whether `normal` or a path below it has a chunk or was read.
  bool HoldsAtOrBelow(const std::string& normal) const;

  // Writes `size` bytes at `data` as the file at `normal` against `expect`
  // (null: the file as it is); on success `written` (may be null) is the
  // file written. False (with the reason; `conflict`, may be null, set
  // when it changed during the save) on failure.
  bool Write(const std::string& normal, const unsigned char* data, size_t size,
             const qel_SEditorFileState* expect, qel_SEditorFileState* written,
             bool* conflict);
  // After a rename on disk of `from` to `to`: chunks, read states and
  // conflicts under `from` move under `to`.
  void Move(const std::string& from, const std::string& to);
  // Forgets the chunks, read states and conflicts at or below `normal`
  // (its entry went from the project).
  void Forget(const std::string& normal);
  // Forgets every chunk and file (the project closes).
  void Clear();

 private:
  qel_CEditorProject* m_Project;
  std::map<std::string, qel_CUtilPtr<qel_CUtilSnkChunk>> m_Chunks;
  std::map<std::string, Loaded> m_Loaded;
  // Restored documents whose file changed on disk since their text was read.
  std::set<std::string> m_Conflicts;
  long long m_SizeLimit = 64LL << 20;
};

#endif
