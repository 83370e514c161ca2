// The testing environment's project: a scratch folder, its files and the
// shared chunks of those files.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "gui/testing/gui_testing_env.h"

namespace {

// Reads a regular file whole. A folder (which the standard library's stream
// opens, then throws on when read) or anything else is no file: false.
bool ReadBytes(const std::string& file, std::string& bytes) {
  struct stat st;
  if (stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  try {
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  } catch (const std::exception&) {
    bytes.clear();
    return false;
  }
  return !in.bad();
}

// Replaces `file` with `bytes` through a temporary sibling and a rename, so
// a failed write leaves the old contents.
bool WriteBytes(const std::string& file, const char* data, std::size_t size) {
  // The temporary file lies in the same folder because a rename replaces its target in one step
  // only within one file system.
  const std::string tmp = file + ".qel-tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
    // Flushing pushes out buffered bytes, so a full disk shows up here and not unseen in the
    // stream's destructor. A file that could not be opened fails this test too. The block closes
    // the stream before the rename.
    if (!out.flush()) {
      out.close();
      std::remove(tmp.c_str());
      return false;
    }
  }
  if (std::rename(tmp.c_str(), file.c_str()) != 0) {
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

}  // namespace

qel_CGuiTestingEnv::qel_CGuiTestingEnv() {
  const char* tmp = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset; otherwise the folder would be made directly under the root.
  std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") +
                        "/qelcore-project-XXXXXX";
  // mkdtemp replaces the XXXXXX in place, so it needs the string's own writable buffer. On failure
  // m_Project stays empty, Abs then answers empty for every path, and the file operations fail
  // without touching the disk.
  if (mkdtemp(&pattern[0]) != nullptr) m_Project = pattern;
}

qel_CGuiTestingEnv::~qel_CGuiTestingEnv() {
  // Views end while the project's files still exist, in case one reads or writes during
  // DepDestroy.
  CloseAll();
  m_Owns.clear();
  if (!m_Project.empty()) {
    std::error_code ignored;
    // The overload with an error code reports failures without throwing, which a destructor must
    // not do.
    std::filesystem::remove_all(m_Project, ignored);
  }
}

// Splits at '/' and drops empty and "." parts: "./a//b/" becomes "a/b". The empty path and "." are
// valid and give an empty result, meaning the project folder. When the answer is false, normal may
// hold a partial path: "a/../b" stops with "a".
bool qel_CGuiTestingEnv::Normal(const std::string& path, std::string& normal) {
  normal.clear();
  if (!path.empty() && path[0] == '/') return false;
  std::size_t at = 0;
  while (at <= path.size()) {
    std::size_t end = path.find('/', at);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(at, end - at);
    // Refused wherever it stands, even where the path would stay inside the project, as in
    // "a/../b".
    if (part == "..") return false;
    if (!part.empty() && part != ".")
      normal += (normal.empty() ? "" : "/") + part;
    at = end + 1;
  }
  return true;
}

// Accepts raw and normal paths alike, since normalizing twice changes nothing. The project folder
// itself is a valid answer, so callers that write or rename must exclude it.
std::string qel_CGuiTestingEnv::Abs(const std::string& path) const {
  std::string normal;
  if (m_Project.empty() || !Normal(path, normal)) return std::string();
  return normal.empty() ? m_Project : m_Project + "/" + normal;
}

bool qel_CGuiTestingEnv::WriteFile(const std::string& path,
                                   const std::string& bytes) {
  const std::string file = Abs(path);
  if (file.empty() || file == m_Project) return false;
  // The error is not looked at: if the folders could not be made, WriteBytes fails to open its
  // file and the result is false.
  std::error_code ignored;
  std::filesystem::create_directories(
      std::filesystem::path(file).parent_path(), ignored);
  return WriteBytes(file, bytes.data(), bytes.size());
}

std::string qel_CGuiTestingEnv::ReadFile(const std::string& path) const {
  std::string bytes;
  const std::string file = Abs(path);
  if (!file.empty()) ReadBytes(file, bytes);
  return bytes;
}

qel_CUtilStr qel_CGuiTestingEnv::EnvGetProjectPath() {
  Rec("EnvGetProjectPath");
  return m_Project.c_str();
}

qel_CUtilStr qel_CGuiTestingEnv::EnvResolvePath(const qel_CUtilStr& path) {
  Rec("EnvResolvePath", path);
  return Abs(path.GetChars()).c_str();
}

bool qel_CGuiTestingEnv::EnvPathExists(const qel_CUtilStr& path) {
  Rec("EnvPathExists", path);
  const std::string file = Abs(path.GetChars());
  struct stat st;
  return !file.empty() && lstat(file.c_str(), &st) == 0;
}

bool qel_CGuiTestingEnv::EnvIsFolder(const qel_CUtilStr& path) {
  Rec("EnvIsFolder", path);
  const std::string file = Abs(path.GetChars());
  struct stat st;
  // lstat does not follow links, so a symbolic link to a folder is not reported as a folder.
  return !file.empty() && lstat(file.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void qel_CGuiTestingEnv::EnvListFolder(qel_CUtilArray<qel_CUtilStr>& result,
                                       const qel_CUtilStr& path) {
  Rec("EnvListFolder", path);
  const std::string folder = Abs(path.GetChars());
  DIR* dir = folder.empty() ? nullptr : opendir(folder.c_str());
  // A missing folder, or a path naming a file, adds nothing to the result.
  if (dir == nullptr) return;
  std::vector<std::string> names;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(dir);
  // readdir gives no fixed order; sorting makes listings repeatable. The order is by bytes, so "B"
  // comes before "a".
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) result.InsertBack(name.c_str());
}

// Makes a new chunk at each call, named by the normal path. Such a chunk is not in m_Chunks, so
// EnvSaveChunk does not know it unless Shared has stored it.
qel_CUtilPtr<qel_CUtilSnkChunk> qel_CGuiTestingEnv::Read(
    const std::string& normal) const {
  std::string bytes;
  if (normal.empty() || !ReadBytes(Abs(normal), bytes)) return nullptr;
  qel_CUtilPtr<qel_CUtilSnkChunk> chunk(new qel_CUtilSnkChunk);
  chunk->SetName(normal.c_str());
  chunk->SetData(bytes.data(), static_cast<int>(bytes.size()));
  return chunk;
}

qel_CUtilPtr<qel_CUtilSnkChunk> qel_CGuiTestingEnv::EnvReadFile(
    const qel_CUtilStr& path) {
  Rec("EnvReadFile", path);
  std::string normal;
  return Normal(path.GetChars(), normal) ? Read(normal) : nullptr;
}

bool qel_CGuiTestingEnv::EnvWriteFile(const qel_CUtilStr& path,
                                      qel_CUtilSnkChunk* chunk) {
  Rec("EnvWriteFile", path);
  const std::string file = Abs(path.GetChars());
  // Unlike WriteFile, this makes no folders: writing "a/b" fails when "a" does not exist.
  if (chunk == nullptr || file.empty() || file == m_Project) return false;
  return WriteBytes(file, reinterpret_cast<const char*>(chunk->GetData()),
                    static_cast<std::size_t>(chunk->GetSize()));
}

bool qel_CGuiTestingEnv::EnvRenamePath(const qel_CUtilStr& from,
                                       const qel_CUtilStr& to) {
  Rec("EnvRenamePath", from);
  const std::string a = Abs(from.GetChars());
  const std::string b = Abs(to.GetChars());
  struct stat st;
  // lstat also sees a dangling link at the target. Renaming a path to itself is refused as well,
  // because the target exists.
  if (a.empty() || b.empty() || a == m_Project || b == m_Project ||
      lstat(b.c_str(), &st) == 0)
    return false;  // never replaces what is there
  return std::rename(a.c_str(), b.c_str()) == 0;
}

void qel_CGuiTestingEnv::EnvFileChanged(const qel_CUtilStr& path) {
  Rec("EnvFileChanged", path);
  std::string normal;
  if (!Normal(path.GetChars(), normal)) return;
  // The old chunk is dropped before the views are told, so a view that asks for the chunk in
  // DepExtChanged gets the new bytes.
  m_Chunks.erase(normal);
  for (qel_CGuiInterfDep* dep : OpenEdits())
    if (ViewOf(dep)->path == normal) dep->DepExtChanged(normal.c_str());
}

qel_CUtilPtr<qel_CUtilSnkChunk> qel_CGuiTestingEnv::Shared(
    const std::string& normal) {
  const auto it = m_Chunks.find(normal);
  if (it != m_Chunks.end()) return it->second;
  qel_CUtilPtr<qel_CUtilSnkChunk> chunk = Read(normal);
  // A failed read is not stored, so a file written later is found at the next request.
  if (chunk != nullptr) m_Chunks.emplace(normal, chunk);
  return chunk;
}

qel_CUtilPtr<qel_CUtilSnkChunk> qel_CGuiTestingEnv::EnvFindChunk(
    const qel_CUtilStr& path) {
  Rec("EnvFindChunk", path);
  std::string normal;
  return Normal(path.GetChars(), normal) ? Shared(normal) : nullptr;
}

// Compares by identity, not by content: an equal copy, or a chunk dropped by EnvFileChanged, has
// no path. Null gives an empty path too.
std::string qel_CGuiTestingEnv::PathOfChunk(qel_CUtilSnkChunk* chunk) const {
  for (const auto& it : m_Chunks)
    if (chunk != nullptr && it.second == chunk) return it.first;
  return std::string();
}

qel_CUtilStr qel_CGuiTestingEnv::EnvGetChunkPath(qel_CUtilSnkChunk* chunk) {
  Rec("EnvGetChunkPath");
  return PathOfChunk(chunk).c_str();
}

void qel_CGuiTestingEnv::EnvListChunks(qel_CUtilArray<qel_CUtilStr>&,
                                       const qel_CUtilStr& path) {
  Rec("EnvListChunks", path);
}

void qel_CGuiTestingEnv::EnvChunkChanged(qel_CUtilSnkChunk* chunk,
                                         qel_CGuiInterfDep* source) {
  // Looked up before the log line, so that the line can carry the path; an unknown chunk is logged
  // without one and changes nothing.
  const std::string path = PathOfChunk(chunk);
  Rec("EnvChunkChanged", path.c_str());
  if (path.empty()) return;
  // The source made the change and is skipped. With two views A and B on the file and A as source,
  // only B is refreshed.
  for (qel_CGuiInterfDep* dep : OpenEdits())
    if (dep != source && ViewOf(dep)->path == path) dep->DepRefresh();
  // OwnFor makes the owner if nobody has asked for it yet, so the change is noted even then.
  qel_CGuiInterfOwn* own = OwnFor(path);
  if (own != nullptr) own->OwnMakeDirty(source);
}

bool qel_CGuiTestingEnv::EnvSaveChunk(qel_CUtilSnkChunk* chunk) {
  const std::string path = PathOfChunk(chunk);
  Rec("EnvSaveChunk", path.c_str());
  if (path.empty()) return false;
  const bool ok = WriteBytes(Abs(path),
                             reinterpret_cast<const char*>(chunk->GetData()),
                             static_cast<std::size_t>(chunk->GetSize()));
  // Only an existing owner is looked up, as one never made has no dirty mark to clear. After a
  // failed write the owner keeps its state.
  qel_CGuiTestingOwn* own = OwnOf(path);
  if (ok && own != nullptr) own->MarkSaved();
  return ok;
}
