#include "state/editor_session.h"

#include <cstdio>
#include <cstdlib>
#include <set>

#include "project/editor_paths.h"

namespace {

const char kSessionMagic[] = "qelcore session 1\n";
const char kRecentMagic[] = "qelcore recent 1\n";

void PutPath(std::string& out, const char* word, const std::string& path) {
  out += std::string(word) + " " + std::to_string(path.size()) + "\n" + path + "\n";
}

// Reads the bytes of a file of these formats, one line at a time.
class Reader {
 public:
  explicit Reader(const std::string& bytes) : m_Bytes(bytes) {}

  bool AtEnd() const { return m_At == m_Bytes.size(); }
  // Takes the text `magic` at the start.
  bool Magic(const char* magic) {
    const std::string head = magic;
    if (m_Bytes.compare(0, head.size(), head) != 0) return false;
    m_At = head.size();
    return true;
  }
  // The next line "<word> <rest>"; false at the end or for a line with no
  // word.
  bool Line(std::string& word, std::string& rest) {
    const size_t end = m_Bytes.find('\n', m_At);
    if (end == std::string::npos) return false;
    const std::string line = m_Bytes.substr(m_At, end - m_At);
    const size_t space = line.find(' ');
    if (space == std::string::npos || space == 0) return false;
    word = line.substr(0, space);
    rest = line.substr(space + 1);
    m_At = end + 1;
    return true;
  }
  // The path of a path line whose rest is `length`: that many bytes, then
  // a line end.
  bool Path(const std::string& length, std::string& path) {
    if (length.empty() || length.size() > 9 ||
        length.find_first_not_of("0123456789") != std::string::npos)
      return false;
    const size_t size = static_cast<size_t>(std::strtoul(length.c_str(), nullptr, 10));
    if (size >= m_Bytes.size() - m_At || m_Bytes[m_At + size] != '\n') return false;
    path = m_Bytes.substr(m_At, size);
    m_At += size + 1;
    return true;
  }

 private:
  const std::string& m_Bytes;
  size_t m_At = 0;
};

// Whole numbers, as written (a sign allowed), up to 18 digits each.
bool Numbers(const std::string& rest, std::vector<long long>& out, size_t count) {
  out.clear();
  size_t at = 0;
  while (at <= rest.size() && out.size() < count) {
    size_t end = rest.find(' ', at);
    if (end == std::string::npos) end = rest.size();
    const std::string digits = rest.substr(at, end - at);
    const size_t first = !digits.empty() && digits[0] == '-' ? 1 : 0;
    if (digits.size() <= first || digits.size() - first > 18 ||
        digits.find_first_not_of("0123456789", first) != std::string::npos)
      return false;
    out.push_back(std::strtoll(digits.c_str(), nullptr, 10));
    at = end + 1;
  }
  return out.size() == count && at == rest.size() + 1;
}

// `path` in normal form, or false when its spelling leaves the project.
bool Keep(const std::string& path, std::string& normal) {
  return qel_CEditorPaths::Normalise(path, normal);
}

}  // namespace

std::string qel_EditorSessionEncode(const qel_SEditorSession& s) {
  std::string out = kSessionMagic;
  PutPath(out, "project", s.project);
  char line[160];
  std::snprintf(line, sizeof line, "window %lld %lld %d\npanes %lld %lld\n", s.width,
                s.height, s.maximized ? 1 : 0, s.treeWidth, s.panelWidth);
  out += line;
  if (s.hasSelected) PutPath(out, "selected", s.selected);
  if (!s.active.empty()) PutPath(out, "active", s.active);
  for (const std::string& tab : s.tabs) PutPath(out, "tab", tab);
  if (!s.preview.empty()) PutPath(out, "preview", s.preview);
  for (const std::string& folder : s.expanded) PutPath(out, "expanded", folder);
  return out;
}

bool qel_EditorSessionDecode(const std::string& bytes, qel_SEditorSession& out) {
  out = qel_SEditorSession();
  Reader reader(bytes);
  std::string word, rest;
  if (!reader.Magic(kSessionMagic) || !reader.Line(word, rest) || word != "project" ||
      !reader.Path(rest, out.project) || out.project.empty() || out.project[0] != '/')
    return false;
  std::set<std::string> tabs, expanded;
  std::vector<long long> numbers;
  while (!reader.AtEnd()) {
    if (!reader.Line(word, rest)) return false;
    if (word == "window") {
      if (!Numbers(rest, numbers, 3)) return false;
      out.width = numbers[0];
      out.height = numbers[1];
      out.maximized = numbers[2] == 1;
      continue;
    }
    if (word == "panes") {
      if (!Numbers(rest, numbers, 2)) return false;
      out.treeWidth = numbers[0];
      out.panelWidth = numbers[1];
      continue;
    }
    std::string path, normal;
    if ((word != "selected" && word != "active" && word != "tab" && word != "preview" &&
         word != "expanded") ||
        !reader.Path(rest, path))
      return false;
    if (!Keep(path, normal)) continue;
    if (word == "selected") {
      out.hasSelected = true;
      out.selected = normal;
    } else if (word == "active") {
      out.active = normal;
    } else if (word == "preview") {
      out.preview = normal;
    } else if (word == "tab") {
      if (!normal.empty() && out.tabs.size() < qel_SEditorSession::kMaxTabs &&
          tabs.insert(normal).second)
        out.tabs.push_back(normal);
    } else if (!normal.empty() && out.expanded.size() < qel_SEditorSession::kMaxExpanded &&
               expanded.insert(normal).second) {
      out.expanded.push_back(normal);
    }
  }
  // A preview tab is one of the tabs.
  if (tabs.count(out.preview) == 0) out.preview.clear();
  return true;
}

std::string qel_EditorRecentEncode(const std::vector<std::string>& projects) {
  std::string out = kRecentMagic;
  for (const std::string& project : projects) PutPath(out, "project", project);
  return out;
}

bool qel_EditorRecentDecode(const std::string& bytes, size_t max,
                            std::vector<std::string>& out) {
  out.clear();
  Reader reader(bytes);
  if (!reader.Magic(kRecentMagic)) return false;
  std::set<std::string> seen;
  std::string word, rest, path;
  while (!reader.AtEnd()) {
    if (!reader.Line(word, rest) || word != "project" || !reader.Path(rest, path)) return false;
    if (!path.empty() && path[0] == '/' && out.size() < max && seen.insert(path).second)
      out.push_back(path);
  }
  return true;
}
