// The testing kit heap's account of its live blocks: owner scopes and the
// leak report, with names for the code that asked for each block.
#include <cxxabi.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <map>

#include "gui/testing/gui_testing_heap.h"
#include "gui/testing/gui_testing_heap_block.h"

namespace {

// "<function> in <file>" for a code address, as far as the loader knows
// it; the address itself when it knows nothing.
std::string Where(const void* address, const qel_CGuiTestingHeap::FileOf& fileOf) {
  Dl_info info;
  char hex[32];
  std::snprintf(hex, sizeof hex, "%p", address);
  if (address == nullptr || dladdr(address, &info) == 0) return hex;
  std::string function = hex;
  if (info.dli_sname != nullptr) {
    int status = 0;
    char* plain = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
    function = status == 0 && plain != nullptr ? plain : info.dli_sname;
    std::free(plain);
  }
  std::string file = fileOf ? fileOf(address) : std::string();
  if (file.empty() && info.dli_fname != nullptr) file = info.dli_fname;
  const std::size_t slash = file.rfind('/');
  if (slash != std::string::npos) file.erase(0, slash + 1);
  const auto offset = static_cast<const char*>(address) -
                      static_cast<const char*>(info.dli_fbase);
  std::snprintf(hex, sizeof hex, "+0x%lx", static_cast<unsigned long>(offset));
  return function + " in " + file + hex;
}

}  // namespace

qel_CGuiTestingHeap::Owner::Owner(qel_CGuiTestingHeap& heap, const std::string& label)
    : m_Heap(heap), m_Outer(heap.m_Owner) {
  heap.m_Owners.push_back(label);
  heap.m_Owner = static_cast<int>(heap.m_Owners.size());
}

qel_CGuiTestingHeap::Owner::~Owner() { m_Heap.m_Owner = m_Outer; }

std::vector<qel_CGuiTestingHeap::Block> qel_CGuiTestingHeap::LiveSince(
    unsigned long long since) const {
  std::vector<Block> blocks;
  for (const qel_CGuiTestingHeapBlock* at = m_Newest; at != nullptr; at = at->older) {
    if (at->request < since) continue;
    Block block;
    block.request = at->request;
    block.size = at->size;
    block.array = at->tag == kQelTestingHeapArrayTag;
    if (at->owner > 0 && at->owner <= m_Owners.size()) block.owner = m_Owners[at->owner - 1];
    block.caller = at->caller;
    block.frames.assign(at->frames, at->frames + at->frameCnt);
    blocks.push_back(std::move(block));
  }
  return std::vector<Block>(blocks.rbegin(), blocks.rend());
}

std::string qel_CGuiTestingHeap::LeakText(unsigned long long since, int maxBlocks,
                                          const FileOf& fileOf) const {
  const std::vector<Block> blocks = LiveSince(since);
  if (blocks.empty()) return std::string();
  std::map<std::string, int> byOwner;
  for (const Block& block : blocks)
    ++byOwner[block.owner.empty() ? "code outside a kind's calls" : block.owner];
  std::string text = "left by the calls of ";
  bool first = true;
  for (const auto& owner : byOwner) {
    text += (first ? "" : ", ") + owner.first + ": " + std::to_string(owner.second);
    first = false;
  }
  text += "\n";
  int shown = 0;
  for (const Block& block : blocks) {
    if (shown++ == maxBlocks) {
      text += "(" + std::to_string(blocks.size() - static_cast<size_t>(maxBlocks)) +
              " more blocks)\n";
      break;
    }
    text += "block #" + std::to_string(block.request) + ", " + std::to_string(block.size) +
            (block.array ? " bytes (array), given by " : " bytes, given by ") +
            Where(block.caller, fileOf) + "\n";
    // The first frames are the heap's own.
    for (const void* frame : block.frames) text += "  at " + Where(frame, fileOf) + "\n";
  }
  return text;
}
