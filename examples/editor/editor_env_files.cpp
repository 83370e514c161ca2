// The environment's project files and chunks: every path passes the
// project's path confinement and is opened beneath the project's folder
// handle; writes go through qel_EditorSaveFile.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "editor_env.h"
#include "editor_frame.h"
#include "editor_save.h"
#include "gui/interf/gui_interf_node.h"

namespace {

// A preview of a file above the size limit holds this many bytes.
const long long kPreviewBytes = 1 << 20;

std::vector<unsigned char> BytesOf(qel_CUtilSnkChunk* chunk) {
  if (chunk == nullptr || chunk->GetSize() == 0) return {};
  return std::vector<unsigned char>(chunk->GetData(),
                                    chunk->GetData() + chunk->GetSize());
}

// An empty folder means the project's own folder. Adding the slash there would turn "a" into the
// absolute path "/a".
std::string JoinPath(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : folder + "/" + name;
}

long long Nanos(const struct timespec& at) {
  return static_cast<long long>(at.tv_sec) * 1000000000LL + at.tv_nsec;
}

std::string Reason(int error) { return std::strerror(error); }

}  // namespace

// --- Project files --------------------------------------------------------

qel_CUtilStr qel_CEditorEnv::EnvGetProjectPath() { return m_Paths.Root().c_str(); }

// A refused path gives the empty string, so callers test the result's length.
qel_CUtilStr qel_CEditorEnv::EnvResolvePath(const qel_CUtilStr& path) {
  std::string resolved;
  return m_Paths.Resolve(path.GetChars(), resolved) ? resolved.c_str() : "";
}

bool qel_CEditorEnv::EnvPathExists(const qel_CUtilStr& path) {
  std::string normal;
  if (!Normal(path, normal)) return false;
  // O_PATH asks only whether the path can be reached, so a file without read permission still
  // exists here.
  const int fd = m_Paths.Open(normal, O_PATH);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool qel_CEditorEnv::EnvIsFolder(const qel_CUtilStr& path) {
  std::string normal;
  if (!Normal(path, normal)) return false;
  // While a listing is in use it answers for its own entries without a system call. The empty
  // path, the project's folder, is in no listing and goes to the open below.
  if (m_UseEntries != nullptr && !normal.empty()) {
    const size_t slash = normal.rfind('/');
    const std::string name = slash == std::string::npos ? normal : normal.substr(slash + 1);
    // The part before the name must be exactly the listed folder and its slash. For folder "sub"
    // and path "sub/a", 5 - 1 equals 3 + 1; for "sub/x/a" it is 6, so the listing is not asked.
    if (normal.size() - name.size() == (m_UseFolder->empty() ? 0 : m_UseFolder->size() + 1) &&
        normal.compare(0, m_UseFolder->size(), *m_UseFolder) == 0) {
      // The binary search relies on the order by name in which ListEntries leaves the entries.
      const auto at = std::lower_bound(
          m_UseEntries->begin(), m_UseEntries->end(), name,
          [](const Entry& entry, const std::string& key) { return entry.name < key; });
      // A name not in the listing is no proof of absence, so it falls through to the real look-up.
      if (at != m_UseEntries->end() && at->name == name) return at->folder;
    }
  }
  // O_DIRECTORY makes the open itself fail for anything but a folder, so no stat is needed.
  const int fd = m_Paths.Open(normal, O_PATH | O_DIRECTORY);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool qel_CEditorEnv::ListEntries(const std::string& folder,
                                 std::vector<Entry>& entries) {
  // Cleared before any check, so a failed call leaves an empty list, on which EnvListFolder
  // relies.
  entries.clear();
  std::string normal;
  if (!Normal(folder.c_str(), normal)) return false;
  const int fd = m_Paths.Open(normal, O_RDONLY | O_DIRECTORY);
  // On success the stream owns `fd` and closedir closes it; on failure `fd` is still ours to
  // close.
  DIR* dir = fd >= 0 ? ::fdopendir(fd) : nullptr;
  if (dir == nullptr) {
    m_LastError = Reason(errno);
    if (fd >= 0) ::close(fd);
    return false;
  }
  // One system call per entry beyond the folder's read, three for a link.
  for (struct dirent* at = ::readdir(dir); at != nullptr; at = ::readdir(dir)) {
    Entry entry;
    entry.name = at->d_name;
    if (entry.name == "." || entry.name == "..") continue;
    const qel_EEditorScratch scratch = qel_EditorScratchOf(entry.name);
    // A live scratch file is hidden but left in place; a dead one is removed as the listing passes
    // it.
    if (scratch == qel_EEditorScratch::kLive) continue;
    if (scratch == qel_EEditorScratch::kDeadTemp) {
      ::unlinkat(fd, entry.name.c_str(), 0);
      continue;
    }
    unsigned char type = at->d_type;
    // Some file systems do not report the type while listing. The stat does not follow links, so a
    // link still reaches the link branch below.
    if (type == DT_UNKNOWN) {
      struct stat st;
      if (::fstatat(fd, entry.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
      // DT_FIFO stands here for every remaining type; they all end as "not a regular file".
      type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG
             : S_ISLNK(st.st_mode) ? DT_LNK : DT_FIFO;
    }
    if (type == DT_LNK) {
      // Listed only when it leads to something inside.
      const int target = m_Paths.Open(JoinPath(normal, entry.name), O_PATH);
      if (target < 0) continue;
      struct stat st;
      const bool known = ::fstat(target, &st) == 0;
      ::close(target);
      if (!known) continue;
      entry.link = true;
      // A link counts as what it leads to, so a link to a folder is listed as a folder.
      entry.folder = S_ISDIR(st.st_mode);
      if (!entry.folder && !S_ISREG(st.st_mode)) entry.problem = "not a regular file";
    } else if (type == DT_DIR) {
      entry.folder = true;
      // A folder needs read permission to be listed and execute permission to reach what is in it.
      // An entry with a problem is still listed, along with the reason.
      if (::faccessat(fd, entry.name.c_str(), R_OK | X_OK, AT_EACCESS) != 0)
        entry.problem = Reason(errno);
    } else if (type == DT_REG) {
      if (::faccessat(fd, entry.name.c_str(), R_OK, AT_EACCESS) != 0) entry.problem = Reason(errno);
    } else {
      entry.problem = "not a regular file";
    }
    entries.push_back(std::move(entry));
  }
  ::closedir(dir);  // closes `fd`
  // Plain string order, the same comparison that EnvIsFolder's binary search uses.
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.name < b.name; });
  // Until the next listing, names in it need no further look-up.
  m_ListedFolder = normal;
  // Folder and names are replaced together so that they describe one listing. A failed call
  // returns earlier and leaves the previous pair.
  m_ListedNames.clear();
  for (const Entry& entry : entries) m_ListedNames.insert(entry.name);
  return true;
}

void qel_CEditorEnv::EnvListFolder(qel_CUtilArray<qel_CUtilStr>& result,
                                   const qel_CUtilStr& path) {
  std::vector<Entry> entries;
  ListEntries(path.GetChars(), entries);
  // Entries with a problem are added too; only their names are passed on.
  for (const Entry& entry : entries) result.InsertBack(entry.name.c_str());
}

bool qel_CEditorEnv::ReadInto(const std::string& normal, long long max,
                              qel_CUtilSnkChunk& chunk, Loaded* loaded) {
  // Non-blocking, so that a named pipe is refused, not waited on.
  const int fd = m_Paths.Open(normal, O_RDONLY | O_NONBLOCK | O_NOCTTY);
  struct stat st;
  if (fd < 0 || ::fstat(fd, &st) != 0) {
    m_LastError = Reason(errno);
    if (fd >= 0) ::close(fd);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    m_LastError = S_ISDIR(st.st_mode) ? Reason(EISDIR) : "not a regular file";
    ::close(fd);
    return false;
  }
  const long long size = static_cast<long long>(st.st_size);
  const long long want = std::min<long long>(std::min<long long>(size, max), INT_MAX);
  std::vector<unsigned char> bytes(static_cast<size_t>(want));
  size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t done = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (done < 0 && errno == EINTR) continue;
    if (done < 0) {
      m_LastError = Reason(errno);
      ::close(fd);
      return false;
    }
    if (done == 0) break;  // the file shrank meanwhile
    got += static_cast<size_t>(done);
  }
  ::close(fd);
  chunk.SetName(normal.c_str());
  chunk.SetData(bytes.data(), static_cast<int>(got));
  if (loaded != nullptr) {
    loaded->dev = st.st_dev;
    loaded->ino = st.st_ino;
    loaded->size = size;
    loaded->mtimeNs = Nanos(st.st_mtim);
    loaded->ctimeNs = Nanos(st.st_ctim);
    loaded->preview = size > max;
  }
  return true;
}

// Gives the start of a file without putting it among the shared chunks. A file longer than `max`
// gives at most `max` bytes and no more than kPreviewBytes.
qel_CUtilPtr<qel_CUtilSnkChunk> qel_CEditorEnv::HeadChunk(const std::string& path,
                                                          int max) {
  std::string normal;
  if (!Normal(path.c_str(), normal) || max < 0) return nullptr;
  qel_CUtilPtr<qel_CUtilSnkChunk> chunk = new qel_CUtilSnkChunk;
  if (chunk == nullptr || !ReadInto(normal, max, *chunk, nullptr)) return nullptr;
  return chunk;
}

// Each call reads the disk into a new chunk, so edits not yet saved in the shared chunk do not
// show here.
qel_CUtilPtr<qel_CUtilSnkChunk> qel_CEditorEnv::EnvReadFile(const qel_CUtilStr& path) {
  std::string normal;
  if (!Normal(path, normal)) return nullptr;
  qel_CUtilPtr<qel_CUtilSnkChunk> chunk = new qel_CUtilSnkChunk;
  Loaded loaded;
  if (chunk == nullptr || !ReadInto(normal, m_SizeLimit, *chunk, &loaded)) return nullptr;
  // A preview is refused because the caller could not tell it from the whole file.
  if (loaded.preview) {
    m_LastError = "larger than the size limit of " + std::to_string(m_SizeLimit) + " bytes";
    return nullptr;
  }
  return chunk;
}

bool qel_CEditorEnv::EnvWriteFile(const qel_CUtilStr& path,
                                  qel_CUtilSnkChunk* chunk) {
  std::string normal;
  if (chunk == nullptr || !Normal(path, normal)) return false;
  std::string leaf;
  struct stat st = {};
  bool exists = false;
  // The write then works relative to this folder handle, with `leaf` as the name in it. `exists`
  // and `st` describe the file to be replaced, if there is one.
  const int dir = m_Paths.OpenParent(normal, leaf, st, exists);
  if (dir < 0) {
    m_LastError = Reason(errno);
    return false;
  }
  // `m_Loaded` is not updated here; EnvSaveChunk does that after a successful write.
  const bool saved = qel_EditorSaveFile(dir, leaf, exists, st, chunk->GetData(),
                                        static_cast<size_t>(chunk->GetSize()), m_LastError);
  ::close(dir);
  return saved;
}

bool qel_CEditorEnv::EnvRenamePath(const qel_CUtilStr& from, const qel_CUtilStr& to) {
  std::string a;
  std::string b;
  // The empty path is the project's own folder, which cannot be renamed from here or be a target.
  if (!Normal(from, a) || !Normal(to, b) || a.empty() || b.empty()) return false;
  // Splits "notes/a.txt" into folder "notes" and name "a.txt"; "a.txt" alone gives the empty
  // folder, the project's own.
  const auto split = [](const std::string& p, std::string& name) {
    const size_t slash = p.rfind('/');
    name = slash == std::string::npos ? p : p.substr(slash + 1);
    return slash == std::string::npos ? std::string() : p.substr(0, slash);
  };
  std::string fromName;
  std::string toName;
  const int fromDir = m_Paths.Open(split(a, fromName), O_PATH | O_DIRECTORY);
  // Not tried when the first open failed, so errno still tells of that failure.
  const int toDir = fromDir >= 0 ? m_Paths.Open(split(b, toName), O_PATH | O_DIRECTORY) : -1;
  struct stat st;
  bool ok = toDir >= 0 &&
            ::fstatat(fromDir, fromName.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
  // A plain renameat would replace an existing file without asking, so a taken name is turned into
  // EEXIST.
  if (ok && ::fstatat(toDir, toName.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
    errno = EEXIST;
    ok = false;
  }
  if (ok) ok = ::renameat(fromDir, fromName.c_str(), toDir, toName.c_str()) == 0;
  if (!ok) m_LastError = Reason(errno);
  if (fromDir >= 0) ::close(fromDir);
  if (toDir >= 0) ::close(toDir);
  if (!ok) return false;
  // Views, owners and chunks of the old paths are dropped; the tree is
  // filled anew from the folder.
  CloseViews();
  const auto under = [&a](const std::string& p) {
    // The slash keeps neighbours apart: renaming "notes" drops "notes/x" but not "notes2/x".
    return p == a || p.compare(0, a.size() + 1, a + "/") == 0;
  };
  // Erase returns the next valid iterator, so the loop steps forward only when it keeps an entry.
  for (auto it = m_Owns.begin(); it != m_Owns.end();)
    it = under(it->first) ? m_Owns.erase(it) : std::next(it);
  for (auto it = m_Chunks.begin(); it != m_Chunks.end();)
    it = under(it->first) ? m_Chunks.erase(it) : std::next(it);
  for (auto it = m_Loaded.begin(); it != m_Loaded.end();)
    it = under(it->first) ? m_Loaded.erase(it) : std::next(it);
  for (auto it = m_Marks.begin(); it != m_Marks.end();)
    it = under(it->first) ? m_Marks.erase(it) : std::next(it);
  for (auto it = m_Known.begin(); it != m_Known.end();)
    it = under(it->first) ? m_Known.erase(it) : std::next(it);
  m_Frame->RebuildTree();
  m_Frame->SelectPath(b);
  return true;
}

void qel_CEditorEnv::EnvFileChanged(const qel_CUtilStr& path) {
  std::string normal;
  if (!Normal(path, normal)) return;
  // The shared chunk takes the file's bytes again; its owner is clean.
  const auto cached = m_Chunks.find(normal);
  if (cached != m_Chunks.end()) {
    qel_CUtilSnkChunk fresh;
    Loaded loaded;
    if (!ReadInto(normal, m_SizeLimit, fresh, &loaded)) {
      EnvReportError(("cannot read " + normal + ": " + m_LastError).c_str());
      return;
    }
    cached->second->SetData(fresh.GetData(), fresh.GetSize());
    m_Loaded[normal] = loaded;
    MarkPath(normal, "");
    const auto known = m_Known.find(normal);
    if (known != m_Known.end()) known->second = BytesOf(&fresh);
  }
  const auto own = m_Owns.find(normal);
  if (own != m_Owns.end() && own->second != nullptr) own->second->MarkSaved();
  for (qel_CGuiInterfDep* dep : m_Views.Live()) {
    if (dep != nullptr && dep->DepExtChanged(normal.c_str())) {
      dep->DepRefresh();
      dep->DepResetDirty();
    }
  }
}

bool qel_CEditorEnv::ChangedOnDisk(const std::string& normal) {
  const auto loaded = m_Loaded.find(normal);
  if (loaded == m_Loaded.end()) return false;
  const int fd = m_Paths.Open(normal, O_PATH);
  struct stat st;
  const bool known = fd >= 0 && ::fstat(fd, &st) == 0;
  if (fd >= 0) ::close(fd);
  if (!known) return true;  // gone, or no longer inside
  const Loaded& was = loaded->second;
  return was.dev != st.st_dev || was.ino != st.st_ino ||
         was.size != static_cast<long long>(st.st_size) ||
         was.mtimeNs != Nanos(st.st_mtim) || was.ctimeNs != Nanos(st.st_ctim);
}

void qel_CEditorEnv::SetLoaded(const std::string& normal, bool preview) {
  const int fd = m_Paths.Open(normal, O_PATH);
  struct stat st;
  if (fd >= 0 && ::fstat(fd, &st) == 0) {
    Loaded& loaded = m_Loaded[normal];
    loaded.dev = st.st_dev;
    loaded.ino = st.st_ino;
    loaded.size = static_cast<long long>(st.st_size);
    loaded.mtimeNs = Nanos(st.st_mtim);
    loaded.ctimeNs = Nanos(st.st_ctim);
    loaded.preview = preview;
  }
  if (fd >= 0) ::close(fd);
}

void qel_CEditorEnv::MarkPath(const std::string& normal, const std::string& mark) {
  const auto marked = m_Marks.find(normal);
  if ((marked == m_Marks.end() ? std::string() : marked->second) == mark) return;
  wxTreeItemId item;
  EnvFindItemOfPath(item, normal.c_str());
  if (mark.empty())
    m_Marks.erase(normal);
  else
    m_Marks[normal] = mark;
  if (!item.IsOk() || normal.empty()) return;
  const std::string name = normal.substr(normal.rfind('/') + 1);
  m_Tree->TreeSetItemText(item, (mark.empty() ? name : name + "  [" + mark + "]").c_str());
  SetItemName(item, name);
}

int qel_CEditorEnv::CheckDisk() {
  int marked = 0;
  for (const auto& loaded : m_Loaded) {
    const std::string& path = loaded.first;
    const int fd = m_Paths.Open(path, O_PATH);
    if (fd >= 0) ::close(fd);
    const std::string mark = fd < 0 ? "gone" : ChangedOnDisk(path) ? "changed on disk" : "";
    MarkPath(path, mark);
    if (!mark.empty()) ++marked;
  }
  return marked;
}

bool qel_CEditorEnv::IsPreview(const std::string& path) const {
  const auto loaded = m_Loaded.find(path);
  return loaded != m_Loaded.end() && loaded->second.preview;
}

bool qel_CEditorEnv::CanModify(const std::string& path) {
  std::string normal;
  if (!Normal(path.c_str(), normal)) return false;
  if (IsPreview(normal)) {
    m_LastError = "a read-only preview: the file is larger than the size limit of " +
                  std::to_string(m_SizeLimit) + " bytes";
    return false;
  }
  std::string leaf;
  struct stat st = {};
  bool exists = false;
  const int dir = m_Paths.OpenParent(normal, leaf, st, exists);
  const bool ok = dir >= 0 && (!exists || ::faccessat(dir, leaf.c_str(), W_OK, AT_EACCESS) == 0);
  if (!ok) m_LastError = Reason(errno);
  if (dir >= 0) ::close(dir);
  return ok;
}

// --- Chunks -----------------------------------------------------------------

qel_CUtilPtr<qel_CUtilSnkChunk> qel_CEditorEnv::EnvFindChunk(const qel_CUtilStr& path) {
  std::string normal;
  if (!Normal(path, normal)) return nullptr;
  const auto cached = m_Chunks.find(normal);
  if (cached != m_Chunks.end()) return cached->second;
  qel_CUtilPtr<qel_CUtilSnkChunk> chunk = new qel_CUtilSnkChunk;
  Loaded loaded;
  if (chunk == nullptr || !ReadInto(normal, m_SizeLimit, *chunk, &loaded)) return nullptr;
  // Above the limit: a preview of the first bytes only.
  if (loaded.preview && chunk->GetSize() > kPreviewBytes)
    chunk->SetData(chunk->GetData(), static_cast<int>(kPreviewBytes));
  m_Chunks[normal] = chunk;
  m_Loaded[normal] = loaded;
  m_Frame->WatchFolderOf(normal);
  return chunk;
}

qel_CUtilStr qel_CEditorEnv::EnvGetChunkPath(qel_CUtilSnkChunk* chunk) {
  for (const auto& entry : m_Chunks)
    if (entry.second == chunk && chunk != nullptr) return entry.first.c_str();
  return "";
}

void qel_CEditorEnv::EnvListChunks(qel_CUtilArray<qel_CUtilStr>& result,
                                   const qel_CUtilStr& path) {
  std::string normal;
  if (!Normal(path, normal)) return;
  const int fd = m_Paths.Open(normal, O_PATH);
  struct stat st;
  if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
    result.InsertBack(normal.c_str());
  if (fd >= 0) ::close(fd);
}

void qel_CEditorEnv::RecordChange(qel_CUtilSnkChunk* chunk, const std::string& path) {
  if (m_Applying) return;
  std::vector<unsigned char> now = BytesOf(chunk);
  auto known = m_Known.find(path);
  if (known == m_Known.end()) {
    // The first change: the file on disk holds the bytes before it, unless
    // it changed there since it was read.
    qel_CUtilSnkChunk before;
    if (ChangedOnDisk(path) || !ReadInto(path, m_SizeLimit, before, nullptr)) {
      m_Known[path] = now;
      EnvSetStatusText(("no undo for this change: " + path + " changed on disk").c_str());
      return;
    }
    known = m_Known.emplace(path, BytesOf(&before)).first;
  }
  if (now == known->second) return;
  // Outside a group every change is a group of its own.
  if (m_UndoDepth == 0 || m_Undo.empty()) m_Undo.push_back(UndoGroup{"change", {}});
  UndoGroup& group = m_Undo.back();
  auto change = std::find_if(group.changes.begin(), group.changes.end(),
                             [chunk](const UndoChange& c) { return c.chunk == chunk; });
  if (change == group.changes.end()) {
    group.changes.push_back(UndoChange{chunk, known->second, now});
  } else {
    change->after = now;
  }
  known->second = std::move(now);
  m_Redo.clear();
}

void qel_CEditorEnv::RefreshViews(const std::string& path, qel_CGuiInterfDep* source) {
  for (qel_CGuiInterfDep* dep : m_Views.Live(&path))
    if (dep != nullptr && dep != source) dep->DepRefresh();
}

void qel_CEditorEnv::EnvChunkChanged(qel_CUtilSnkChunk* chunk,
                                     qel_CGuiInterfDep* source) {
  const std::string path = EnvGetChunkPath(chunk).GetChars();
  if (chunk == nullptr || m_Chunks.find(path) == m_Chunks.end()) return;
  RecordChange(chunk, path);
  qel_CGuiInterfOwn* own = EnvGetOwnOfPath(path.c_str());
  if (own != nullptr) own->OwnMakeDirty(source);
  RefreshViews(path, source);
}

bool qel_CEditorEnv::EnvSaveChunk(qel_CUtilSnkChunk* chunk) {
  const std::string path = EnvGetChunkPath(chunk).GetChars();
  if (chunk == nullptr || path.empty()) {
    m_LastError = "no file of the project holds this chunk";
    return false;
  }
  if (!CanModify(path)) return false;
  // Views with pending edits write them into the chunk first.
  for (qel_CGuiInterfDep* dep : m_Views.Live(&path)) {
    if (dep != nullptr && !dep->DepFlush()) {
      m_LastError = "a view of it could not hand over its changes";
      return false;
    }
  }
  if (ChangedOnDisk(path) &&
      !EnvAskYesNo("Changed on disk",
                   (path + " changed on disk since it was read. Replace it with "
                           "your text?").c_str())) {
    m_LastError = "it changed on disk since it was read; your text is kept unsaved";
    return false;
  }
  if (!EnvWriteFile(path.c_str(), chunk)) return false;
  SetLoaded(path, false);
  MarkPath(path, "");
  const auto own = m_Owns.find(path);
  if (own != m_Owns.end() && own->second != nullptr) own->second->MarkSaved();
  for (qel_CGuiInterfDep* dep : m_Views.Live(&path))
    if (dep != nullptr) dep->DepResetDirty();
  EnvSetStatusText(("saved " + path).c_str());
  return true;
}
