// The editor's name index on a real project folder, beside a plain
// recursive listing of the same tree (one getdents pass per folder, as a
// find-like walk does): build time, memory per name beyond the names' own
// bytes, and the time of a query after each keystroke.
//
//   qel_bench_index FOLDER [--reps N] [--queries a,ab,abc] [--filters a,ab]
//
// The tree's filter field is measured too: the index's answer to each
// filter (every name matched, at most 1,000 kept for the tree).
//
// Prints one "key: value" line per measure; times are the best of N runs
// (the folder's entries are in the page cache after the first).
#include <fcntl.h>
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "project/editor_dirents.h"
#include "project/editor_index.h"
#include "project/editor_namefilter.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from) {
  return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

// The plain walk: every folder read once, the same buffer size as the
// index's, names counted and their bytes summed, nothing kept.
void PlainWalk(int fd, size_t& names, size_t& bytes, std::vector<char>& buffer) {
  std::vector<std::string> folders;
  qel_EditorReadDirents(fd, buffer, [&](const char* name, unsigned char type) {
    ++names;
    bytes += std::strlen(name);
    if (type == DT_DIR) folders.emplace_back(name);
  });
  for (const std::string& folder : folders) {
    const int child = ::openat(fd, folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (child < 0) continue;
    PlainWalk(child, names, bytes, buffer);
    ::close(child);
  }
}

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FOLDER [--reps N] [--queries a,ab,abc]\n", argv[0]);
    return 2;
  }
  int reps = 3;
  // Keystrokes of two searches, one letter more each time.
  std::string queries = "f,f5,f5.,f5.j,d,d3,d3/,d3/d,d3/d4,d3/d4/f,d3/d4/f1,txt";
  // Filters typed into the tree's field: one that nearly every name
  // holds, narrower ones, and one by path.
  std::string filters = "f,f5,f5.,f5.j,d3/d4,*.txt";
  for (int i = 2; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--reps") == 0) reps = std::max(1, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--queries") == 0) queries = argv[i + 1];
    if (std::strcmp(argv[i], "--filters") == 0) filters = argv[i + 1];
  }
  const int root = ::open(argv[1], O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (root < 0) {
    std::perror(argv[1]);
    return 1;
  }

  double plain = 1e300;
  size_t names = 0;
  size_t bytes = 0;
  std::vector<char> buffer(256 * 1024);
  for (int r = 0; r < reps + 1; ++r) {  // the first run warms the cache
    names = bytes = 0;
    const auto start = Clock::now();
    const int fd = ::openat(root, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    PlainWalk(fd, names, bytes, buffer);
    ::close(fd);
    if (r > 0) plain = std::min(plain, Ms(start));
  }

  double built = 1e300;
  qel_CEditorIndex index;
  for (int r = 0; r < reps; ++r) {
    const auto start = Clock::now();
    index.Start(root);
    index.WaitBuilt(24 * 3600 * 1000);
    built = std::min(built, Ms(start));
  }
  const size_t count = index.Count();
  const size_t memory = index.MemoryBytes();

  // Each search typed key by key, the whole sequence repeated: a query
  // follows the one typed before it, as in the dialog.
  const std::vector<std::string> typed = Split(queries);
  std::vector<double> best(typed.size(), 1e300);
  std::vector<size_t> found(typed.size(), 0);
  for (int r = 0; r < reps; ++r) {
    for (size_t q = 0; q < typed.size(); ++q) {
      const auto start = Clock::now();
      found[q] = index.Find(typed[q], 100).size();
      best[q] = std::min(best[q], Ms(start));
    }
  }
  std::vector<double> times;
  double worst = 0;
  std::string worstQuery;
  for (size_t q = 0; q < typed.size(); ++q) {
    std::printf("query %-12s %8.2f ms  %zu shown\n", typed[q].c_str(), best[q], found[q]);
    times.push_back(best[q]);
    if (best[q] > worst) {
      worst = best[q];
      worstQuery = typed[q];
    }
  }
  std::sort(times.begin(), times.end());

  // The tree filter: each filter's best time over the runs.
  const std::vector<std::string> filtered = Split(filters);
  double filterWorst = 0;
  std::string filterWorstText;
  for (const std::string& text : filtered) {
    double fastest = 1e300;
    qel_CEditorIndex::Filtered result;
    for (int r = 0; r < reps; ++r) {
      const auto start = Clock::now();
      result = index.Filter(qel_CEditorNameFilter(text), 1000);
      fastest = std::min(fastest, Ms(start));
    }
    std::printf("filter %-12s %8.2f ms  %zu match, %zu kept\n", text.c_str(), fastest,
                result.total, result.shown.size());
    if (fastest > filterWorst) {
      filterWorst = fastest;
      filterWorstText = text;
    }
  }

  std::printf("names: %zu (index %zu)\n", names, count);
  std::printf("name bytes: %zu (%.1f a name)\n", bytes, names ? double(bytes) / double(names) : 0.0);
  std::printf("plain listing ms: %.1f\n", plain);
  std::printf("index build ms: %.1f\n", built);
  std::printf("build ratio: %.2f\n", plain > 0 ? built / plain : 0.0);
  std::printf("index bytes: %zu\n", memory);
  std::printf("bytes a name beyond its own: %.1f\n",
              count ? (double(memory) - double(bytes)) / double(count) : 0.0);
  std::printf("query ms median: %.2f\n", times.empty() ? 0.0 : times[times.size() / 2]);
  std::printf("query ms worst: %.2f (%s)\n", worst, worstQuery.c_str());
  std::printf("filter ms worst: %.2f (%s)\n", filterWorst, filterWorstText.c_str());
  ::close(root);
  return 0;
}
