// The environment's project files and chunks: every path passes the
// project's path confinement, writes are atomic.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "editor_env.h"
#include "editor_frame.h"
#include "gui/interf/gui_interf_node.h"

namespace fs = std::filesystem;

namespace {

std::vector<unsigned char> BytesOf(qel_CUtilSnkChunk* chunk) {
  if (chunk == nullptr || chunk->GetSize() == 0) return {};
  return std::vector<unsigned char>(chunk->GetData(),
                                    chunk->GetData() + chunk->GetSize());
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : folder + "/" + name;
}

}  // namespace

// --- Project files --------------------------------------------------------

qel_CUtilStr qel_CEditorEnv::EnvGetProjectPath() { return m_Paths.Root().c_str(); }

qel_CUtilStr qel_CEditorEnv::EnvResolvePath(const qel_CUtilStr& path) {
  std::string resolved;
  return m_Paths.Resolve(path.GetChars(), resolved) ? resolved.c_str() : "";
}

bool qel_CEditorEnv::EnvPathExists(const qel_CUtilStr& path) {
  std::string resolved;
  std::error_code error;
  return m_Paths.Resolve(path.GetChars(), resolved) && fs::exists(resolved, error);
}

bool qel_CEditorEnv::EnvIsFolder(const qel_CUtilStr& path) {
  std::string resolved;
  std::error_code error;
  return m_Paths.Resolve(path.GetChars(), resolved) &&
         fs::is_directory(resolved, error);
}

void qel_CEditorEnv::EnvListFolder(qel_CUtilArray<qel_CUtilStr>& result,
                                   const qel_CUtilStr& path) {
  std::string folder;
  std::string resolved;
  if (!Normal(path, folder) || !m_Paths.Resolve(folder, resolved)) return;
  std::error_code error;
  std::vector<std::string> names;
  for (fs::directory_iterator it(resolved, error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    std::string inside;
    // Entries that lead out of the project (links) name nothing: unlisted.
    if (m_Paths.Resolve(JoinPath(folder, name), inside)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) result.InsertBack(name.c_str());
}

qel_CUtilPtr<qel_CUtilSnkChunk> qel_CEditorEnv::EnvReadFile(const qel_CUtilStr& path) {
  std::string normal;
  std::string resolved;
  std::error_code error;
  if (!Normal(path, normal) || !m_Paths.Resolve(normal, resolved) ||
      !fs::is_regular_file(resolved, error))
    return nullptr;
  std::ifstream in(resolved, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                          std::istreambuf_iterator<char>());
  if (in.bad() || bytes.size() > static_cast<size_t>(INT_MAX)) return nullptr;
  qel_CUtilPtr<qel_CUtilSnkChunk> chunk = new qel_CUtilSnkChunk;
  chunk->SetName(normal.c_str());
  chunk->SetData(bytes.data(), static_cast<int>(bytes.size()));
  return chunk;
}

bool qel_CEditorEnv::EnvWriteFile(const qel_CUtilStr& path,
                                  qel_CUtilSnkChunk* chunk) {
  std::string normal;
  std::string resolved;
  std::error_code error;
  if (chunk == nullptr || !Normal(path, normal) || normal.empty() ||
      !m_Paths.Resolve(normal, resolved) || fs::is_directory(resolved, error))
    return false;
  // A link names the file it leads to (inside: Resolve followed every
  // link); that file takes the bytes and the link stays.
  fs::path target(resolved);
  if (fs::is_symlink(fs::symlink_status(target, error))) {
    target = fs::canonical(target, error);
    if (error || fs::is_directory(target, error)) return false;
  }
  // A new temporary file beside the target, then an atomic rename over it:
  // the old contents stay whole until the new ones are complete. The
  // temporary file is created exclusively and never through a link, so an
  // entry already standing under its name cannot lead the bytes elsewhere.
  const std::string stem = target.string() + ".qeltmp-" +
                           std::to_string(static_cast<long>(getpid()));
  std::string temp;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temp = attempt == 0 ? stem : stem + "-" + std::to_string(attempt);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                0666);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  const unsigned char* data = chunk->GetData();
  size_t left = static_cast<size_t>(chunk->GetSize());
  bool written = true;
  while (written && left > 0) {
    const ssize_t done = ::write(fd, data, left);
    if (done < 0 && errno == EINTR) continue;
    written = done > 0;
    if (written) {
      data += done;
      left -= static_cast<size_t>(done);
    }
  }
  written = ::fsync(fd) == 0 && written;
  written = ::close(fd) == 0 && written;
  if (written) fs::rename(temp, target, error);
  if (!written || error) {
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

bool qel_CEditorEnv::EnvRenamePath(const qel_CUtilStr& from, const qel_CUtilStr& to) {
  std::string a;
  std::string b;
  std::string fromFs;
  std::string toFs;
  std::error_code error;
  if (!Normal(from, a) || !Normal(to, b) || a.empty() || b.empty() ||
      !m_Paths.Resolve(a, fromFs) || !m_Paths.Resolve(b, toFs) ||
      !fs::exists(fs::symlink_status(fromFs, error)) || fs::exists(toFs, error))
    return false;
  fs::rename(fromFs, toFs, error);
  if (error) return false;
  // Views, owners and chunks of the old paths are dropped; the tree is
  // filled anew from the folder.
  CloseViews();
  const auto under = [&a](const std::string& p) {
    return p == a || p.compare(0, a.size() + 1, a + "/") == 0;
  };
  for (auto it = m_Owns.begin(); it != m_Owns.end();)
    it = under(it->first) ? m_Owns.erase(it) : std::next(it);
  for (auto it = m_Chunks.begin(); it != m_Chunks.end();)
    it = under(it->first) ? m_Chunks.erase(it) : std::next(it);
  m_Frame->RebuildTree();
  m_Frame->SelectPath(b);
  return true;
}

void qel_CEditorEnv::EnvFileChanged(const qel_CUtilStr& path) {
  std::string normal;
  if (!Normal(path, normal)) return;
  // The shared chunk takes the file's bytes again; its owner is clean.
  const auto cached = m_Chunks.find(normal);
  qel_CUtilPtr<qel_CUtilSnkChunk> fresh = EnvReadFile(normal.c_str());
  if (cached != m_Chunks.end() && fresh != nullptr) {
    cached->second->SetData(fresh->GetData(), fresh->GetSize());
    m_Known[normal] = BytesOf(fresh);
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

// --- Chunks -----------------------------------------------------------------

qel_CUtilPtr<qel_CUtilSnkChunk> qel_CEditorEnv::EnvFindChunk(const qel_CUtilStr& path) {
  std::string normal;
  if (!Normal(path, normal)) return nullptr;
  const auto cached = m_Chunks.find(normal);
  if (cached != m_Chunks.end()) return cached->second;
  qel_CUtilPtr<qel_CUtilSnkChunk> chunk = EnvReadFile(normal.c_str());
  if (chunk == nullptr) return nullptr;
  m_Chunks[normal] = chunk;
  m_Known[normal] = BytesOf(chunk);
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
  std::string resolved;
  std::error_code error;
  if (Normal(path, normal) && m_Paths.Resolve(normal, resolved) &&
      fs::is_regular_file(resolved, error))
    result.InsertBack(normal.c_str());
}

void qel_CEditorEnv::RecordChange(qel_CUtilSnkChunk* chunk, const std::string& path) {
  if (m_Applying) return;
  std::vector<unsigned char>& known = m_Known[path];
  std::vector<unsigned char> now = BytesOf(chunk);
  if (now == known) return;
  // Outside a group every change is a group of its own.
  if (m_UndoDepth == 0 || m_Undo.empty()) m_Undo.push_back(UndoGroup{"change", {}});
  UndoGroup& group = m_Undo.back();
  auto change = std::find_if(group.changes.begin(), group.changes.end(),
                             [chunk](const UndoChange& c) { return c.chunk == chunk; });
  if (change == group.changes.end()) {
    group.changes.push_back(UndoChange{chunk, known, now});
  } else {
    change->after = now;
  }
  known = now;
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
  const qel_CUtilStr path = EnvGetChunkPath(chunk);
  if (chunk == nullptr || path.GetLen() == 0) return false;
  // Views with pending edits write them into the chunk first.
  const std::string name = path.GetChars();
  for (qel_CGuiInterfDep* dep : m_Views.Live(&name))
    if (dep != nullptr && !dep->DepFlush()) return false;
  if (!EnvWriteFile(path, chunk)) return false;
  const auto own = m_Owns.find(path.GetChars());
  if (own != m_Owns.end() && own->second != nullptr) own->second->MarkSaved();
  for (qel_CGuiInterfDep* dep : m_Views.Live(&name))
    if (dep != nullptr) dep->DepResetDirty();
  EnvSetStatusText(("saved " + std::string(path.GetChars())).c_str());
  return true;
}
