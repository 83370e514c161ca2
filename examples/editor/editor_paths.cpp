#include "editor_paths.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

bool qel_CEditorPaths::SetRoot(const std::string& dir) {
  std::error_code error;
  const fs::path root = fs::canonical(fs::path(dir), error);
  if (error || !fs::is_directory(root, error)) return false;
  m_Root = root.string();
  return true;
}

bool qel_CEditorPaths::Normalise(const std::string& path, std::string& normal) {
  if (!path.empty() && path[0] == '/') return false;
  if (path.find('\\') != std::string::npos) return false;
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(start, end - start);
    if (part == "..") {
      if (parts.empty()) return false;  // climbs above the project folder
      parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  normal.clear();
  for (const std::string& part : parts) {
    if (!normal.empty()) normal += '/';
    normal += part;
  }
  return true;
}

bool qel_CEditorPaths::Inside(const std::string& canonical) const {
  if (canonical == m_Root) return true;
  return canonical.size() > m_Root.size() &&
         canonical.compare(0, m_Root.size(), m_Root) == 0 &&
         canonical[m_Root.size()] == '/';
}

bool qel_CEditorPaths::Resolve(const std::string& path,
                               std::string& resolved) const {
  std::string normal;
  if (m_Root.empty() || !Normalise(path, normal)) return false;
  const fs::path joined =
      normal.empty() ? fs::path(m_Root) : fs::path(m_Root) / normal;
  // Every link on the way must lead inside; a dangling one is refused, as
  // writing through it would create its target wherever it points.
  std::error_code error;
  fs::path at(m_Root);
  for (const fs::path& part : fs::path(normal)) {
    at /= part;
    const fs::file_status status = fs::symlink_status(at, error);
    if (error || !fs::exists(status)) break;  // nothing exists below
    if (fs::is_symlink(status)) {
      const fs::path target = fs::canonical(at, error);
      if (error || !Inside(target.string())) return false;
    }
  }
  error.clear();
  // The part that exists, with its links followed, must lie inside; a
  // missing tail (a file about to be written) is appended as spelled.
  const fs::path real = fs::weakly_canonical(joined, error);
  if (error || !Inside(real.string())) return false;
  resolved = joined.string();
  return true;
}

bool qel_CEditorPaths::ProjectPathOf(const std::string& fsPath,
                                     std::string& path) const {
  std::error_code error;
  const fs::path real = fs::weakly_canonical(fs::path(fsPath), error);
  if (m_Root.empty() || error || !Inside(real.string())) return false;
  const std::string text = real.string();
  path = text.size() == m_Root.size() ? std::string()
                                      : text.substr(m_Root.size() + 1);
  return true;
}
