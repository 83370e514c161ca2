// The environment's project files: every path passes the project's path
// confinement and is opened beneath the project's folder handle; writes go
// through qel_EditorSaveFile. Chunks and saving: editor_env_chunks.cpp.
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

#include "env/editor_env.h"
#include "frame/editor_frame.h"
#include "store/editor_save.h"
#include "store/editor_scratch.h"
#include "gui/interf/gui_interf_node.h"

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif

namespace {

// A preview of a file above the size limit holds at most this many bytes.
const long long kPreviewBytes = 1 << 20;

std::string JoinPath(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : folder + "/" + name;
}

std::string Reason(int error) { return std::strerror(error); }

}  // namespace

// --- Project files --------------------------------------------------------

qel_CUtilStr qel_CEditorEnv::EnvGetProjectPath() { return m_Paths.Root().c_str(); }

qel_CUtilStr qel_CEditorEnv::EnvResolvePath(const qel_CUtilStr& path) {
  std::string resolved;
  return m_Paths.Resolve(path.GetChars(), resolved) ? resolved.c_str() : "";
}

bool qel_CEditorEnv::EnvPathExists(const qel_CUtilStr& path) {
  std::string normal;
  if (!Normal(path, normal)) return false;
  const int fd = m_Paths.Open(normal, O_PATH);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool qel_CEditorEnv::EnvIsFolder(const qel_CUtilStr& path) {
  std::string normal;
  if (!Normal(path, normal)) return false;
  if (m_UseEntries != nullptr && !normal.empty()) {
    const size_t slash = normal.rfind('/');
    const std::string name = slash == std::string::npos ? normal : normal.substr(slash + 1);
    if (normal.size() - name.size() == (m_UseFolder->empty() ? 0 : m_UseFolder->size() + 1) &&
        normal.compare(0, m_UseFolder->size(), *m_UseFolder) == 0) {
      const auto at = std::lower_bound(
          m_UseEntries->begin(), m_UseEntries->end(), name,
          [](const Entry& entry, const std::string& key) { return entry.name < key; });
      if (at != m_UseEntries->end() && at->name == name) return at->folder;
    }
  }
  const int fd = m_Paths.Open(normal, O_PATH | O_DIRECTORY);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool qel_CEditorEnv::ListEntries(const std::string& folder,
                                 std::vector<Entry>& entries) {
  entries.clear();
  std::string normal;
  if (!Normal(folder.c_str(), normal)) return false;
  const int fd = m_Paths.Open(normal, O_RDONLY | O_DIRECTORY);
  DIR* dir = fd >= 0 ? ::fdopendir(fd) : nullptr;
  if (dir == nullptr) {
    m_LastError = qel_CEditorPaths::ReasonOf(errno);
    if (fd >= 0) ::close(fd);
    return false;
  }
  // One system call per entry beyond the folder's read, three for a link.
  for (struct dirent* at = ::readdir(dir); at != nullptr; at = ::readdir(dir)) {
    Entry entry;
    entry.name = at->d_name;
    if (entry.name == "." || entry.name == "..") continue;
    // Only names the editor recorded as its own scratch files.
    const qel_EEditorScratch scratch = qel_EditorScratchOf(fd, entry.name);
    if (scratch == qel_EEditorScratch::kLive) continue;
    if (scratch == qel_EEditorScratch::kDeadTemp) {
      qel_EditorScratchDrop(fd, entry.name, true);
      continue;
    }
    unsigned char type = at->d_type;
    if (type == DT_UNKNOWN) {
      struct stat st;
      if (::fstatat(fd, entry.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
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
      entry.folder = S_ISDIR(st.st_mode);
      if (!entry.folder && !S_ISREG(st.st_mode)) entry.problem = "not a regular file";
    } else if (type == DT_DIR) {
      entry.folder = true;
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
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.name < b.name; });
  // Until the next listing, names in it need no further look-up.
  m_ListedFolder = normal;
  m_ListedNames.clear();
  for (const Entry& entry : entries) m_ListedNames.insert(entry.name);
  return true;
}

void qel_CEditorEnv::EnvListFolder(qel_CUtilArray<qel_CUtilStr>& result,
                                   const qel_CUtilStr& path) {
  std::vector<Entry> entries;
  ListEntries(path.GetChars(), entries);
  for (const Entry& entry : entries) result.InsertBack(entry.name.c_str());
}

bool qel_CEditorEnv::ReadInto(const std::string& normal, long long max,
                              qel_CUtilSnkChunk& chunk, Loaded* loaded) {
  // Non-blocking, so that a named pipe is refused, not waited on.
  const int fd = m_Paths.Open(normal, O_RDONLY | O_NONBLOCK | O_NOCTTY);
  struct stat st;
  if (fd < 0 || ::fstat(fd, &st) != 0) {
    m_LastError = qel_CEditorPaths::ReasonOf(errno);
    if (fd >= 0) ::close(fd);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    m_LastError = S_ISDIR(st.st_mode) ? Reason(EISDIR) : "not a regular file";
    ::close(fd);
    return false;
  }
  // Above `max`, only the first bytes, as a preview.
  const long long size = static_cast<long long>(st.st_size);
  const long long cap = size > max ? std::min(max, kPreviewBytes) : max;
  const long long want = std::min<long long>(std::min<long long>(size, cap), INT_MAX);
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
    *loaded = Loaded{qel_SEditorFileState::Of(st, bytes.data(), got), size > max};
    // A preview holds the first bytes only: its file is told by its times,
    // never by a hash of part of it.
    if (loaded->preview) loaded->state.recent = false;
  }
  return true;
}

qel_CUtilPtr<qel_CUtilSnkChunk> qel_CEditorEnv::HeadChunk(const std::string& path,
                                                          int max) {
  std::string normal;
  if (!Normal(path.c_str(), normal) || max < 0) return nullptr;
  qel_CUtilPtr<qel_CUtilSnkChunk> chunk = new qel_CUtilSnkChunk;
  if (chunk == nullptr || !ReadInto(normal, max, *chunk, nullptr)) return nullptr;
  return chunk;
}

qel_CUtilPtr<qel_CUtilSnkChunk> qel_CEditorEnv::EnvReadFile(const qel_CUtilStr& path) {
  std::string normal;
  if (!Normal(path, normal)) return nullptr;
  qel_CUtilPtr<qel_CUtilSnkChunk> chunk = new qel_CUtilSnkChunk;
  Loaded loaded;
  if (chunk == nullptr || !ReadInto(normal, m_SizeLimit, *chunk, &loaded)) return nullptr;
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
  return WriteBytes(normal, chunk->GetData(), static_cast<size_t>(chunk->GetSize()), nullptr,
                    nullptr, nullptr);
}

bool qel_CEditorEnv::WriteBytes(const std::string& normal, const unsigned char* data,
                                size_t size, const qel_SEditorFileState* expect,
                                qel_SEditorFileState* written, bool* conflict) {
  qel_SEditorSave save;
  save.dirFd = m_Paths.OpenParent(normal, save.leaf, save.old, save.exists);
  if (save.dirFd < 0) {
    m_LastError = qel_CEditorPaths::ReasonOf(errno);
    return false;
  }
  save.expect = expect;
  save.data = data;
  save.size = size;
  const bool saved = qel_EditorSaveFile(save);
  ::close(save.dirFd);
  if (conflict != nullptr) *conflict = save.conflict;
  if (!saved) {
    m_LastError = save.reason;
    return false;
  }
  if (written != nullptr) *written = save.written;
  return true;
}

bool qel_CEditorEnv::EnvRenamePath(const qel_CUtilStr& from, const qel_CUtilStr& to) {
  std::string a;
  std::string b;
  if (!Normal(from, a) || !Normal(to, b) || a.empty() || b.empty()) return false;
  const auto split = [](const std::string& p, std::string& name) {
    const size_t slash = p.rfind('/');
    name = slash == std::string::npos ? p : p.substr(slash + 1);
    return slash == std::string::npos ? std::string() : p.substr(0, slash);
  };
  const auto under = [&a](const std::string& p) {
    return p == a || p.compare(0, a.size() + 1, a + "/") == 0;
  };
  // Views hand their pending edits to the chunks first: the text moves
  // with its file.
  for (qel_CGuiInterfDep* dep : m_Views.Live()) {
    std::string path;
    if (dep != nullptr && m_Views.PathOf(dep, path) && under(path)) dep->DepFlush();
  }
  std::string fromName;
  std::string toName;
  const int fromDir = m_Paths.Open(split(a, fromName), O_PATH | O_DIRECTORY);
  const int toDir = fromDir >= 0 ? m_Paths.Open(split(b, toName), O_PATH | O_DIRECTORY) : -1;
  bool ok = toDir >= 0;
  // An entry made at the new name meanwhile is never replaced.
  if (ok && ::renameat2(fromDir, fromName.c_str(), toDir, toName.c_str(), RENAME_NOREPLACE) != 0) {
    ok = false;
    if (errno == EINVAL || errno == ENOSYS) {
      // No RENAME_NOREPLACE on this file system: checked just before.
      struct stat st;
      if (::fstatat(toDir, toName.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        errno = EEXIST;
      else
        ok = ::renameat(fromDir, fromName.c_str(), toDir, toName.c_str()) == 0;
    }
  }
  if (!ok) m_LastError = Reason(errno);
  if (fromDir >= 0) ::close(fromDir);
  if (toDir >= 0) ::close(toDir);
  if (!ok) return false;
  // The tabs of documents under the old path open again under the new one.
  qel_SEditorTabSet tabs = m_Frame->Tabs();
  for (qel_SEditorTabSet::Tab& tab : tabs.tabs)
    if (under(tab.path)) tab.path = b + tab.path.substr(a.size());
  const std::string edit = m_Edit != nullptr && under(m_EditPath)
                               ? b + m_EditPath.substr(a.size())
                               : std::string();
  CloseViews();
  MovePaths(a, b);
  m_Recovery.Renamed(a, b);
  m_Frame->RebuildTree();
  m_Frame->OpenTabs(tabs);
  m_Frame->SelectPath(edit.empty() ? b : edit);
  return true;
}

namespace {

// Moves the entries of `map` under the path `from` to the same places
// under `to`.
template <class Map>
void Rekey(Map& map, const std::string& from, const std::string& to) {
  std::vector<typename Map::node_type> moved;
  for (auto it = map.lower_bound(from); it != map.end();) {
    const std::string& key = it->first;
    if (key.compare(0, from.size(), from) != 0) break;
    if (key.size() == from.size() || key[from.size()] == '/')
      moved.push_back(map.extract(it++));
    else
      ++it;
  }
  for (auto& node : moved) {
    node.key() = to + node.key().substr(from.size());
    map.insert(std::move(node));
  }
}

}  // namespace

void qel_CEditorEnv::MovePaths(const std::string& from, const std::string& to) {
  // Everything kept by path follows: owners (their unsaved state), chunks
  // (their unsaved bytes), the undo history's documents (steps, known
  // text, saved point), what was read, marks and conflicts.
  Rekey(m_Owns, from, to);
  Rekey(m_Chunks, from, to);
  m_History.Rename(from, to);
  Rekey(m_Loaded, from, to);
  Rekey(m_Marks, from, to);
  std::vector<std::string> conflicts;
  for (auto it = m_Conflicts.lower_bound(from); it != m_Conflicts.end();) {
    if (it->compare(0, from.size(), from) != 0) break;
    if (it->size() == from.size() || (*it)[from.size()] == '/') {
      conflicts.push_back(to + it->substr(from.size()));
      it = m_Conflicts.erase(it);
    } else {
      ++it;
    }
  }
  m_Conflicts.insert(conflicts.begin(), conflicts.end());
  const auto under = [&to](const std::string& p) {
    return p == to || p.compare(0, to.size() + 1, to + "/") == 0;
  };
  for (auto& own : m_Owns)
    if (under(own.first) && own.second != nullptr) own.second->SetPath(own.first);
  for (auto& chunk : m_Chunks)
    if (under(chunk.first) && chunk.second != nullptr) chunk.second->SetName(chunk.first.c_str());
  // The rename itself changed the moved file's change time: a file that is
  // otherwise as read takes the new one, so it is not "changed on disk".
  const auto moved = m_Loaded.find(to);
  if (moved == m_Loaded.end()) return;
  const int fd = m_Paths.Open(to, O_RDONLY | O_NONBLOCK | O_NOCTTY);
  struct stat st;
  if (fd >= 0 && moved->second.state.Holds(fd, false) && ::fstat(fd, &st) == 0)
    moved->second.state.ctimeNs =
        static_cast<long long>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec;
  if (fd >= 0) ::close(fd);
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
    m_Conflicts.erase(normal);
    // Taking the file's bytes again is a step of its own: undo brings the
    // text back that was there before.
    m_History.Record(normal, cached->second);
  }
  m_History.MarkSaved(normal);
  const auto own = m_Owns.find(normal);
  if (own != m_Owns.end() && own->second != nullptr) own->second->MarkSaved();
  m_Recovery.Removed(normal);
  for (qel_CGuiInterfDep* dep : m_Views.Live()) {
    bool changed = false;
    if (dep != nullptr)
      GuardDep(dep, "DepExtChanged", [&] { changed = dep->DepExtChanged(normal.c_str()); });
    if (changed && GuardDep(dep, "DepRefresh", [&] { dep->DepRefresh(); }))
      GuardDep(dep, "DepResetDirty", [&] { dep->DepResetDirty(); });
  }
}
