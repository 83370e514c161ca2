#include "undo/editor_undo.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace {

// The heap block the C library gives for `n` bytes: its header and
// alignment included (a request of 0 bytes takes no block).
size_t Block(size_t n) {
  if (n == 0) return 0;
  const size_t chunk = (n + sizeof(size_t) + 15) & ~size_t(15);
  return chunk < 32 ? 32 : chunk;
}

// Heap bytes of a string beyond the string object (short ones are held in
// the object itself).
size_t HeapOf(const std::string& text) {
  return text.capacity() > 15 ? Block(text.capacity() + 1) : 0;
}

// The length of the common start of `a` and `b`, both `n` bytes long:
// whole blocks are compared by memcmp, the first differing one byte-wise.
size_t CommonPrefix(const unsigned char* a, const unsigned char* b, size_t n) {
  const size_t kStep = 4096;
  size_t at = 0;
  while (at + kStep <= n && std::memcmp(a + at, b + at, kStep) == 0) at += kStep;
  while (at < n && a[at] == b[at]) ++at;
  return at;
}

// The length of the common end of `a` and `b`, both `n` bytes long.
size_t CommonSuffix(const unsigned char* a, const unsigned char* b, size_t n) {
  const size_t kStep = 4096;
  size_t len = 0;
  while (len + kStep <= n &&
         std::memcmp(a + n - len - kStep, b + n - len - kStep, kStep) == 0)
    len += kStep;
  while (len < n && a[n - len - 1] == b[n - len - 1]) ++len;
  return len;
}

// Replaces `count` bytes of `bytes` at `pos` by the `size` bytes at `data`,
// moving only the bytes after them.
void Splice(std::vector<unsigned char>& bytes, size_t pos, size_t count,
            const unsigned char* data, size_t size) {
  const size_t common = std::min(count, size);
  if (common > 0) std::memcpy(bytes.data() + pos, data, common);
  if (size > count) {
    // Room for what typing adds next, a little at a time: a large text
    // does not double.
    const size_t need = bytes.size() + size - count;
    if (need > bytes.capacity())
      bytes.reserve(need + std::max<size_t>(4096, bytes.size() / 256));
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(pos + common),
                 data + common, data + size);
  } else if (count > size) {
    const auto from = bytes.begin() + static_cast<std::ptrdiff_t>(pos + common);
    bytes.erase(from, from + static_cast<std::ptrdiff_t>(count - size));
  }
}

const unsigned char* Bytes(const std::string& text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

bool Holds(const std::vector<unsigned char>& bytes, qel_CUtilSnkChunk* chunk) {
  const size_t size = chunk != nullptr ? static_cast<size_t>(chunk->GetSize()) : 0;
  return size == bytes.size() &&
         (size == 0 || std::memcmp(chunk->GetData(), bytes.data(), size) == 0);
}

}  // namespace

void qel_CEditorUndo::SetLimit(size_t bytes) {
  m_Limit = bytes;
  Trim();
}

// --- Documents ---------------------------------------------------------------

qel_CEditorUndo::Doc* qel_CEditorUndo::Find(const std::string& key) const {
  const auto found = m_Docs.find(key);
  return found != m_Docs.end() ? found->second.get() : nullptr;
}

qel_CEditorUndo::Doc& qel_CEditorUndo::Make(const std::string& key) {
  std::unique_ptr<Doc>& doc = m_Docs[key];
  if (doc == nullptr) {
    doc.reset(new Doc);
    doc->key = key;
  }
  return *doc;
}

bool qel_CEditorUndo::HasBase(const std::string& key) const {
  const Doc* doc = Find(key);
  return doc != nullptr && doc->hasBase;
}

void qel_CEditorUndo::SetBase(const std::string& key, qel_CUtilSnkChunk* chunk,
                              const unsigned char* data, size_t size) {
  Doc& doc = Make(key);
  // Steps made against another text could not be applied to this one.
  if (doc.edits > 0) DropDoc(&doc);
  doc.chunk = chunk;
  if (size > 0)
    doc.base.assign(data, data + size);
  else
    doc.base.clear();
  doc.hasBase = true;
}

void qel_CEditorUndo::SetOpen(const std::string& key, bool open) {
  Doc* doc = open ? &Make(key) : Find(key);
  if (doc == nullptr) return;
  doc->open = open;
  ReleaseIdle(*doc);
}

void qel_CEditorUndo::ReleaseIdle(Doc& doc) {
  if (doc.open || doc.edits > 0 || !doc.hasBase) return;
  doc.hasBase = false;
  std::vector<unsigned char>().swap(doc.base);
  doc.chunk = nullptr;
}

qel_CEditorUndo::Recorded qel_CEditorUndo::Record(const std::string& key,
                                                  qel_CUtilSnkChunk* chunk) {
  Doc* doc = Find(key);
  if (doc == nullptr || !doc->hasBase || chunk == nullptr) {
    // A state no step leads to: dirty until saved.
    Make(key).state = ++m_NextState;
    return kUntracked;
  }
  const unsigned char* now = chunk->GetData();
  const size_t size = static_cast<size_t>(chunk->GetSize());
  std::vector<unsigned char>& base = doc->base;
  const size_t shorter = std::min(size, base.size());
  const size_t prefix = CommonPrefix(base.data(), now, shorter);
  if (prefix == shorter && size == base.size()) return kUnchanged;
  const size_t suffix = CommonSuffix(base.data() + prefix, now + prefix, shorter - prefix);
  const size_t removed = base.size() - prefix - suffix;
  const size_t inserted = size - prefix - suffix;

  // A new change: the undone steps cannot be redone any more.
  while (!m_Redo.empty()) {
    m_StepBytes -= m_Redo.back().bytes;
    Release(m_Redo.back());
    m_Redo.pop_back();
  }
  if (!m_GroupOpen) {
    m_Undo.emplace_back();
    m_Undo.back().label = "change";
    Recount(m_Undo.back());
    m_StepBytes += m_Undo.back().bytes;
  }
  Group& group = m_Undo.back();
  const uint64_t after = ++m_NextState;
  Edit* last = group.edits.empty() ? nullptr : &group.edits.back();
  m_StepBytes -= group.bytes;
  if (last != nullptr && last->doc == doc && removed == 0 && last->after == doc->state &&
      prefix == last->pos + last->inserted.size()) {
    // Typing on within one group: one edit, as no state between is reached.
    last->inserted.append(reinterpret_cast<const char*>(now + prefix), inserted);
    last->after = after;
  } else {
    Edit edit;
    edit.doc = doc;
    edit.pos = prefix;
    edit.removed.assign(reinterpret_cast<const char*>(base.data() + prefix), removed);
    edit.inserted.assign(reinterpret_cast<const char*>(now + prefix), inserted);
    edit.before = doc->state;
    edit.after = after;
    group.edits.push_back(std::move(edit));
    ++doc->edits;
  }
  Recount(group);
  m_StepBytes += group.bytes;
  Splice(base, prefix, removed, now + prefix, inserted);
  doc->state = after;
  doc->chunk = chunk;
  if (!m_GroupOpen) Trim();
  return kRecorded;
}

// --- Groups and steps --------------------------------------------------------

void qel_CEditorUndo::Begin(const std::string& label) {
  if (m_Depth++ > 0) return;
  m_Undo.emplace_back();
  m_Undo.back().label = label;
  Recount(m_Undo.back());
  m_StepBytes += m_Undo.back().bytes;
  m_GroupOpen = true;
}

void qel_CEditorUndo::End() {
  if (m_Depth == 0 || --m_Depth > 0) return;
  m_GroupOpen = false;
  if (!m_Undo.empty() && m_Undo.back().edits.empty()) {
    m_StepBytes -= m_Undo.back().bytes;
    m_Undo.pop_back();
  }
  Trim();
}

bool qel_CEditorUndo::Apply(Group& group, bool undo, std::vector<std::string>& touched) {
  std::vector<Doc*> docs;
  for (const Edit& edit : group.edits)
    if (std::find(docs.begin(), docs.end(), edit.doc) == docs.end()) docs.push_back(edit.doc);
  // Each document must be where the step left it: a chunk that holds other
  // bytes, or a known text at another state, is not overwritten.
  for (Doc* doc : docs) {
    uint64_t expected = 0;
    bool first = true;
    for (const Edit& edit : group.edits) {
      if (edit.doc != doc) continue;
      if (undo) {
        expected = edit.after;  // the last edit of the document
      } else if (first) {
        expected = edit.before;
        first = false;
      }
    }
    if (!doc->hasBase || doc->state != expected || !Holds(doc->base, doc->chunk)) {
      // Its chunk holds bytes nobody recorded: they are kept, and unsaved.
      DropDoc(doc);
      doc->state = ++m_NextState;
      return false;
    }
  }
  const auto apply = [undo](Edit& edit) {
    const std::string& from = undo ? edit.inserted : edit.removed;
    const std::string& to = undo ? edit.removed : edit.inserted;
    Splice(edit.doc->base, edit.pos, from.size(), Bytes(to), to.size());
    edit.doc->state = undo ? edit.before : edit.after;
  };
  if (undo)
    std::for_each(group.edits.rbegin(), group.edits.rend(), apply);
  else
    std::for_each(group.edits.begin(), group.edits.end(), apply);
  for (Doc* doc : docs) {
    doc->chunk->SetData(doc->base.data(), static_cast<int>(doc->base.size()));
    touched.push_back(doc->key);
  }
  return true;
}

bool qel_CEditorUndo::Step(bool undo, std::vector<std::string>& touched) {
  if (undo ? !CanUndo() : !CanRedo()) return false;
  std::deque<Group>& from = undo ? m_Undo : m_Redo;
  std::deque<Group>& to = undo ? m_Redo : m_Undo;
  Group group = std::move(from.back());
  from.pop_back();
  m_StepBytes -= group.bytes;
  if (!Apply(group, undo, touched)) {
    Release(group);
    return false;
  }
  m_StepBytes += group.bytes;
  to.push_back(std::move(group));
  Trim();
  return true;
}

// --- Saved points ------------------------------------------------------------

void qel_CEditorUndo::MarkSaved(const std::string& key) {
  Doc& doc = Make(key);
  doc.saved = doc.state;
}

bool qel_CEditorUndo::IsClean(const std::string& key) const {
  const Doc* doc = Find(key);
  return doc == nullptr || doc->state == doc->saved;
}

// --- Paths -------------------------------------------------------------------

namespace {

bool Under(const std::string& path, const std::string& top) {
  return path == top || (path.size() > top.size() && path.compare(0, top.size(), top) == 0 &&
                         path[top.size()] == '/');
}

}  // namespace

void qel_CEditorUndo::Rename(const std::string& from, const std::string& to) {
  if (from == to) return;
  std::vector<std::unique_ptr<Doc>> moving;
  for (auto it = m_Docs.begin(); it != m_Docs.end();) {
    if (Under(it->first, from)) {
      moving.push_back(std::move(it->second));
      it = m_Docs.erase(it);
    } else {
      ++it;
    }
  }
  if (moving.empty()) return;
  Forget(to);
  for (std::unique_ptr<Doc>& doc : moving) {
    doc->key = to + doc->key.substr(from.size());
    m_Docs[doc->key] = std::move(doc);
  }
}

void qel_CEditorUndo::DropDoc(Doc* doc) {
  const auto strip = [this, doc](std::deque<Group>& groups) {
    for (auto it = groups.begin(); it != groups.end();) {
      Group& group = *it;
      const size_t before = group.edits.size();
      group.edits.erase(std::remove_if(group.edits.begin(), group.edits.end(),
                                       [doc](const Edit& edit) { return edit.doc == doc; }),
                        group.edits.end());
      doc->edits -= before - group.edits.size();
      m_StepBytes -= group.bytes;
      const bool open = m_GroupOpen && &groups == &m_Undo && &group == &m_Undo.back();
      if (group.edits.empty() && !open) {
        it = groups.erase(it);
        continue;
      }
      Recount(group);
      m_StepBytes += group.bytes;
      ++it;
    }
  };
  strip(m_Undo);
  strip(m_Redo);
  doc->hasBase = false;
  std::vector<unsigned char>().swap(doc->base);
  doc->chunk = nullptr;
  // A state that nothing leads back to: dirty unless it was clean.
  if (doc->state != doc->saved) doc->state = ++m_NextState;
}

void qel_CEditorUndo::Forget(const std::string& key) {
  for (auto it = m_Docs.begin(); it != m_Docs.end();) {
    if (Under(it->first, key)) {
      DropDoc(it->second.get());
      it = m_Docs.erase(it);
    } else {
      ++it;
    }
  }
}

void qel_CEditorUndo::Clear() {
  m_Undo.clear();
  m_Redo.clear();
  m_Docs.clear();
  m_Depth = 0;
  m_GroupOpen = false;
  m_StepBytes = 0;
  m_Dropped = 0;
}

// --- Counted memory ----------------------------------------------------------

size_t qel_CEditorUndo::EditBytes(const Edit& edit) {
  return HeapOf(edit.removed) + HeapOf(edit.inserted);
}

void qel_CEditorUndo::Recount(Group& group) {
  size_t bytes = sizeof(Group) + HeapOf(group.label) +
                 Block(group.edits.capacity() * sizeof(Edit));
  for (const Edit& edit : group.edits) bytes += EditBytes(edit);
  group.bytes = bytes;
}

void qel_CEditorUndo::Release(Group& group) {
  std::set<Doc*> docs;
  for (const Edit& edit : group.edits) {
    --edit.doc->edits;
    docs.insert(edit.doc);
  }
  group.edits.clear();
  for (Doc* doc : docs) ReleaseIdle(*doc);
}

void qel_CEditorUndo::Trim() {
  while (m_StepBytes > m_Limit) {
    const size_t closed = m_Undo.size() - (m_GroupOpen ? 1 : 0);
    std::deque<Group>& from = closed > 0 ? m_Undo : m_Redo;
    if (from.empty()) break;
    m_StepBytes -= from.front().bytes;
    Release(from.front());
    from.pop_front();
    ++m_Dropped;
  }
}

size_t qel_CEditorUndo::TakeDropped() {
  const size_t dropped = m_Dropped;
  m_Dropped = 0;
  return dropped;
}

size_t qel_CEditorUndo::BaseBytes() const {
  size_t bytes = 0;
  for (const auto& doc : m_Docs) bytes += Block(doc.second->base.capacity());
  return bytes;
}
