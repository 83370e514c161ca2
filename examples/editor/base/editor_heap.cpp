#include "base/editor_heap.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>

#include "sys/sys_heap.h"

namespace {

// In front of every block: its owner. 16 bytes keep the caller's block
// aligned as the default hooks align it.
struct Header {
  std::uint32_t owner;
  std::uint32_t magic;  // kMagic while the block is live
  std::uint64_t pad;
};
constexpr std::uint32_t kMagic = 0x9E11B10Cu;
static_assert(sizeof(Header) == 16, "the header keeps 16-byte alignment");

std::atomic<long> g_Live{0};
std::atomic<long> g_LiveOf[qel_CEditorHeap::kMaxOwners];
std::atomic<int> g_Owners{1};  // 0 is the editor
thread_local int t_Owner = 0;

std::mutex& LabelLock() {
  static std::mutex lock;
  return lock;
}
std::vector<std::string>& Labels() {
  static std::vector<std::string> labels(1, "the editor's own code");
  return labels;
}

void* Give(void* raw) {
  if (raw == nullptr) return nullptr;
  auto* header = static_cast<Header*>(raw);
  header->owner = static_cast<std::uint32_t>(t_Owner);
  header->magic = kMagic;
  g_Live.fetch_add(1, std::memory_order_relaxed);
  g_LiveOf[header->owner].fetch_add(1, std::memory_order_relaxed);
  return header + 1;
}

// The block's header, counted back; null for a block these hooks never
// gave (one given before Install), which goes back to the default hook as
// it is.
Header* Take(void* block) {
  auto* header = static_cast<Header*>(block) - 1;
  if (header->magic != kMagic) return nullptr;
  g_Live.fetch_sub(1, std::memory_order_relaxed);
  if (header->owner < static_cast<std::uint32_t>(qel_CEditorHeap::kMaxOwners))
    g_LiveOf[header->owner].fetch_sub(1, std::memory_order_relaxed);
  header->magic = 0;
  return header;
}

void* CountingNew(unsigned int size) {
  if (size > ~0u - sizeof(Header)) return nullptr;
  return Give(qel_SysNewDefault(size + static_cast<unsigned>(sizeof(Header))));
}

void CountingDelete(void* block) {
  if (block == nullptr) return;
  Header* header = Take(block);
  qel_SysDeleteDefault(header != nullptr ? static_cast<void*>(header) : block);
}

void* CountingNewArray(unsigned int size, const char* file, int line) {
  if (size > ~0u - sizeof(Header)) return nullptr;
  return Give(qel_SysNewArrayInfoDefault(size + static_cast<unsigned>(sizeof(Header)),
                                         file, line));
}

void CountingDeleteArray(void* block) {
  if (block == nullptr) return;
  Header* header = Take(block);
  qel_SysDeleteArrayDefault(header != nullptr ? static_cast<void*>(header) : block);
}

}  // namespace

void qel_CEditorHeap::Install() {
  qel_SysNewFunc = CountingNew;
  qel_SysDeleteFunc = CountingDelete;
  qel_SysNewArrayInfoFunc = CountingNewArray;
  qel_SysDeleteArrayFunc = CountingDeleteArray;
}

long qel_CEditorHeap::LiveBlocks() {
  return g_Live.load(std::memory_order_relaxed);
}

int qel_CEditorHeap::AddOwner(const std::string& label) {
  std::lock_guard<std::mutex> hold(LabelLock());
  const int owner = g_Owners.load();
  if (owner >= kMaxOwners) return 0;
  Labels().push_back(label);
  g_Owners.store(owner + 1);
  return owner;
}

std::vector<std::pair<std::string, long>> qel_CEditorHeap::LiveByOwner() {
  std::map<std::string, long> byLabel;
  {
    std::lock_guard<std::mutex> hold(LabelLock());
    const int cnt = g_Owners.load();
    for (int i = 0; i < cnt; ++i) {
      const long live = g_LiveOf[i].load(std::memory_order_relaxed);
      if (live != 0) byLabel[Labels()[static_cast<size_t>(i)]] += live;
    }
  }
  std::vector<std::pair<std::string, long>> result(byLabel.begin(), byLabel.end());
  std::stable_sort(result.begin(), result.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  return result;
}

std::string qel_CEditorHeap::LiveText() {
  const std::vector<std::pair<std::string, long>> owners = LiveByOwner();
  std::string modules;
  std::string editor;
  for (const auto& owner : owners) {
    const std::string part = owner.first + ": " + std::to_string(owner.second);
    if (owner.first == Labels()[0])
      editor = part;
    else
      modules += (modules.empty() ? "" : ", ") + part;
  }
  if (modules.empty() && editor.empty()) return std::string();
  std::string text = "; left by the calls of ";
  text += modules.empty() ? editor : modules + (editor.empty() ? "" : "; " + editor);
  return text;
}

qel_CEditorHeap::Owner::Owner(int owner) : m_Outer(t_Owner) {
  if (owner > 0 && owner < kMaxOwners) t_Owner = owner;
}

qel_CEditorHeap::Owner::~Owner() { t_Owner = m_Outer; }
