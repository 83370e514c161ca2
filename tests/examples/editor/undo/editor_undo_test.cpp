// The editor's undo history: each step restores the exact bytes, whatever
// the change; typing into a large document costs what was typed, not
// copies of the document (measured on the real heap); the memory limit
// drops the oldest steps and the history says so; saved points make a
// document clean again when undo or redo reaches the saved text, and never
// after the steps leading there are gone; documents follow renames.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "undo/editor_undo.h"
#include "util/base/util_snk.h"

// Live heap bytes of the whole process, as the C library gives them out.
namespace {
std::atomic<long long> g_Live{0};
}  // namespace

void* operator new(size_t size) {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  g_Live += static_cast<long long>(malloc_usable_size(block));
  return block;
}
void operator delete(void* block) noexcept {
  if (block == nullptr) return;
  g_Live -= static_cast<long long>(malloc_usable_size(block));
  std::free(block);
}
void operator delete(void* block, size_t) noexcept { operator delete(block); }

namespace {

using Chunk = qel_CUtilPtr<qel_CUtilSnkChunk>;

Chunk ChunkOf(const std::string& bytes) {
  Chunk chunk = new qel_CUtilSnkChunk;
  chunk->SetData(bytes.data(), static_cast<int>(bytes.size()));
  return chunk;
}

std::string TextOf(qel_CUtilSnkChunk* chunk) {
  if (chunk == nullptr || chunk->GetSize() == 0) return std::string();
  return std::string(reinterpret_cast<const char*>(chunk->GetData()),
                     static_cast<size_t>(chunk->GetSize()));
}

void Set(qel_CUtilSnkChunk* chunk, const std::string& bytes) {
  chunk->SetData(bytes.data(), static_cast<int>(bytes.size()));
}

// A document known to `history` under `key`, holding `text`.
Chunk Open(qel_CEditorUndo& history, const std::string& key, const std::string& text) {
  Chunk chunk = ChunkOf(text);
  history.SetBase(key, chunk, chunk->GetData(), text.size());
  history.SetOpen(key, true);
  return chunk;
}

// The chunk now holds `text`: recorded as a change of `key`.
qel_CEditorUndo::Recorded Change(qel_CEditorUndo& history, const std::string& key,
                                 qel_CUtilSnkChunk* chunk, const std::string& text) {
  Set(chunk, text);
  return history.Record(key, chunk);
}

TEST(EditorUndo, EachStepRestoresTheExactBytes) {
  const std::string big(100000, 'x');
  const struct {
    const char* what;
    std::string before;
    std::string after;
  } cases[] = {
      {"insert at the start", "world", "hello world"},
      {"insert in the middle", "held", "hello world"},
      {"insert at the end", "hello", "hello world"},
      {"delete", "hello cruel world", "hello world"},
      {"replace by longer", "a-b", "a--long--b"},
      {"replace, same length", "abcdef", "abXYef"},
      {"to empty", "gone", ""},
      {"from empty", "", "new"},
      {"a run grows", "aaaa", "aaaaaa"},
      {"a run shrinks", "abababab", "abab"},
      {"bytes, zeros and line ends", std::string("a\0b\r\n\xFF", 6), std::string("a\0\0b\n\xFF", 6)},
      {"several characters", "caf\xC3\xA9", "caf\xE2\x9C\x93\xC3\xA9"},
      {"large, one byte near each end", big, "y" + big.substr(1, big.size() - 2) + "z"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    qel_CEditorUndo history;
    Chunk chunk = Open(history, "doc", c.before);
    ASSERT_EQ(Change(history, "doc", chunk, c.after), qel_CEditorUndo::kRecorded);
    std::vector<std::string> touched;
    ASSERT_TRUE(history.Undo(touched));
    EXPECT_EQ(TextOf(chunk), c.before);
    EXPECT_EQ(touched, std::vector<std::string>{"doc"});
    ASSERT_TRUE(history.Redo(touched));
    EXPECT_EQ(TextOf(chunk), c.after);
    // The known text follows: the next change is measured from it.
    ASSERT_EQ(Change(history, "doc", chunk, c.after + "!"), qel_CEditorUndo::kRecorded);
    ASSERT_TRUE(history.Undo(touched) && history.Undo(touched));
    EXPECT_EQ(TextOf(chunk), c.before);
  }
}

TEST(EditorUndo, NothingToRecordOrNoKnownText) {
  qel_CEditorUndo history;
  Chunk chunk = Open(history, "doc", "same");
  EXPECT_EQ(Change(history, "doc", chunk, "same"), qel_CEditorUndo::kUnchanged);
  EXPECT_FALSE(history.CanUndo());
  EXPECT_TRUE(history.IsClean("doc"));
  // Unknown text: not recorded, and dirty (no step leads back).
  Chunk other = ChunkOf("x");
  EXPECT_EQ(history.Record("other", other), qel_CEditorUndo::kUntracked);
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(history.IsClean("other"));
  EXPECT_EQ(history.Record("doc", nullptr), qel_CEditorUndo::kUntracked);
  std::vector<std::string> touched;
  EXPECT_FALSE(history.Undo(touched));
  EXPECT_FALSE(history.Redo(touched));
  EXPECT_TRUE(touched.empty());
}

TEST(EditorUndo, GroupsAreOneStep) {
  qel_CEditorUndo history;
  Chunk a = Open(history, "a", "a0");
  Chunk b = Open(history, "b", "b0");
  // Nested groups over two documents: one step.
  history.Begin("rename symbol");
  history.Begin("inner");
  Change(history, "a", a, "a1");
  history.End();
  EXPECT_FALSE(history.CanUndo());  // the outer group is still open
  Change(history, "b", b, "b1");
  Change(history, "a", a, "a12");
  history.End();
  EXPECT_EQ(history.UndoCount(), 1u);
  std::vector<std::string> touched;
  ASSERT_TRUE(history.Undo(touched));
  EXPECT_EQ(TextOf(a), "a0");
  EXPECT_EQ(TextOf(b), "b0");
  EXPECT_EQ(touched.size(), 2u);
  ASSERT_TRUE(history.Redo(touched));
  EXPECT_EQ(TextOf(a), "a12");
  EXPECT_EQ(TextOf(b), "b1");
  // A group that records nothing leaves no step; outside groups every
  // change is a step of its own.
  history.Begin("nothing");
  history.End();
  EXPECT_EQ(history.UndoCount(), 1u);
  Change(history, "a", a, "a123");
  Change(history, "a", a, "a1234");
  EXPECT_EQ(history.UndoCount(), 3u);
  // An unbalanced end is ignored.
  history.End();
  EXPECT_TRUE(history.CanUndo());
}

TEST(EditorUndo, SavedPointsFollowUndoAndRedo) {
  qel_CEditorUndo history;
  Chunk chunk = Open(history, "doc", "v0");
  std::vector<std::string> touched;
  EXPECT_TRUE(history.IsClean("doc"));
  Change(history, "doc", chunk, "v1");
  EXPECT_FALSE(history.IsClean("doc"));
  history.MarkSaved("doc");
  EXPECT_TRUE(history.IsClean("doc"));
  Change(history, "doc", chunk, "v2");
  EXPECT_FALSE(history.IsClean("doc"));
  // Back to the saved text: clean; away from it either way: dirty.
  const struct {
    bool undo;
    const char* text;
    bool clean;
  } walk[] = {{true, "v1", true}, {true, "v0", false}, {false, "v1", true},
              {false, "v2", false}, {true, "v1", true}};
  for (const auto& step : walk) {
    SCOPED_TRACE(step.text);
    ASSERT_TRUE(step.undo ? history.Undo(touched) : history.Redo(touched));
    EXPECT_EQ(TextOf(chunk), step.text);
    EXPECT_EQ(history.IsClean("doc"), step.clean);
  }
  // Undo below the saved point, then a new change: the saved text is out
  // of reach, even when the same bytes are typed again.
  ASSERT_TRUE(history.Undo(touched));
  Change(history, "doc", chunk, "other");
  Change(history, "doc", chunk, "v1");
  EXPECT_FALSE(history.IsClean("doc"));
  EXPECT_FALSE(history.CanRedo());
  history.MarkSaved("doc");
  EXPECT_TRUE(history.IsClean("doc"));
  // A document the history does not know is clean.
  EXPECT_TRUE(history.IsClean("never"));
}

TEST(EditorUndo, TypingIntoALargeDocumentCostsWhatWasTyped) {
  // 30 MB, then 1,000 keys in its middle, each a change of its own.
  const size_t kSize = size_t(30) << 20;
  const int kKeys = 1000;
  qel_CEditorUndo history;
  // The chunk keeps its room as it grows (so the test copies no more than
  // it must); the bytes are those of the 30 MB document.
  Chunk chunk = ChunkOf(std::string(kSize + kKeys, 'a'));
  chunk->SetData(std::string(kSize, 'a').data(), static_cast<int>(kSize));
  history.SetBase("big.txt", chunk, chunk->GetData(), kSize);
  history.SetOpen("big.txt", true);
  std::vector<unsigned char> text(chunk->GetData(), chunk->GetData() + kSize);
  text.reserve(kSize + kKeys);
  const long long before = g_Live;
  for (int key = 0; key < kKeys; ++key) {
    text.insert(text.begin() + static_cast<long>(kSize / 2) + key, 'k');
    chunk->SetData(text.data(), static_cast<int>(text.size()));
    ASSERT_EQ(history.Record("big.txt", chunk), qel_CEditorUndo::kRecorded);
  }
  const long long grown = g_Live - before;
  // Kept in the test's XML report, for the figures of the documentation.
  testing::Test::RecordProperty("heap_bytes_added", std::to_string(grown));
  testing::Test::RecordProperty("step_bytes", std::to_string(history.StepBytes()));
  EXPECT_LE(grown, 1LL << 20) << "heap bytes added by " << kKeys << " keys";
  EXPECT_LE(history.StepBytes(), size_t(1) << 20);
  EXPECT_EQ(history.UndoCount(), static_cast<size_t>(kKeys));
  // One known text, not a copy per step.
  EXPECT_LT(history.BaseBytes(), kSize + (kSize >> 4));
  // The last keys come back out one by one.
  std::vector<std::string> touched;
  for (int key = kKeys - 1; key >= kKeys - 5; --key) {
    ASSERT_TRUE(history.Undo(touched));
    text.erase(text.begin() + static_cast<long>(kSize / 2) + key);
  }
  EXPECT_EQ(static_cast<size_t>(chunk->GetSize()), text.size());
  EXPECT_TRUE(std::equal(text.begin(), text.end(), chunk->GetData()));
}

TEST(EditorUndo, TheLimitDropsTheOldestSteps) {
  qel_CEditorUndo history(16 << 10);
  Chunk chunk = Open(history, "doc", "");
  std::string text;
  for (int i = 0; i < 100; ++i) {
    text += std::string(500, static_cast<char>('a' + i % 26));
    Change(history, "doc", chunk, text);
    EXPECT_LE(history.StepBytes(), history.Limit());
  }
  const size_t kept = history.UndoCount();
  EXPECT_LT(kept, 100u);
  EXPECT_GT(kept, 10u);
  EXPECT_EQ(history.TakeDropped(), 100 - kept);
  EXPECT_EQ(history.TakeDropped(), 0u);  // told once
  // Undo goes back as far as the kept steps: the first texts are gone,
  // and so is the saved point of the empty document.
  std::vector<std::string> touched;
  while (history.CanUndo()) ASSERT_TRUE(history.Undo(touched));
  EXPECT_EQ(TextOf(chunk).size(), (100 - kept) * 500);
  EXPECT_FALSE(history.IsClean("doc"));
  // A lower limit drops at once, redo steps included.
  history.SetLimit(0);
  EXPECT_EQ(history.StepBytes(), 0u);
  EXPECT_FALSE(history.CanRedo());
}

TEST(EditorUndo, AStepLargerThanTheLimitIsDroppedWhole) {
  qel_CEditorUndo history(4 << 10);
  Chunk chunk = Open(history, "doc", "small");
  Change(history, "doc", chunk, "small!");
  history.Begin("paste");
  Change(history, "doc", chunk, "small!" + std::string(64 << 10, 'p'));
  history.End();
  EXPECT_EQ(history.TakeDropped(), 2u);  // the paste, then the older step
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(history.IsClean("doc"));
  // The text stays; later changes are measured from it.
  ASSERT_EQ(Change(history, "doc", chunk, "small!" + std::string(64 << 10, 'p') + "."),
            qel_CEditorUndo::kRecorded);
  std::vector<std::string> touched;
  ASSERT_TRUE(history.Undo(touched));
  EXPECT_EQ(TextOf(chunk), "small!" + std::string(64 << 10, 'p'));
}

TEST(EditorUndo, AChunkChangedBehindItsBackIsNotOverwritten) {
  // Saved or not before the change nobody recorded: undo leaves the bytes
  // alone, and they count as unsaved.
  for (const bool saved : {false, true}) {
    SCOPED_TRACE(saved ? "saved first" : "not saved");
    qel_CEditorUndo history;
    Chunk chunk = Open(history, "doc", "one");
    Change(history, "doc", chunk, "one two");
    if (saved) history.MarkSaved("doc");
    Set(chunk, "typed elsewhere");  // never recorded
    std::vector<std::string> touched;
    EXPECT_FALSE(history.Undo(touched));
    EXPECT_EQ(TextOf(chunk), "typed elsewhere");
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.IsClean("doc"));
  }
}

TEST(EditorUndo, DocumentsFollowRenames) {
  qel_CEditorUndo history;
  Chunk file = Open(history, "notes/a.txt", "a");
  Chunk top = Open(history, "notes.txt", "n");
  Change(history, "notes/a.txt", file, "ab");
  Change(history, "notes.txt", top, "nm");
  history.MarkSaved("notes/a.txt");
  Change(history, "notes/a.txt", file, "abc");
  // The folder moves; "notes.txt" only starts the same way.
  history.Rename("notes", "done");
  EXPECT_FALSE(history.IsClean("done/a.txt"));
  EXPECT_TRUE(history.IsClean("notes/a.txt"));
  EXPECT_TRUE(history.HasBase("notes.txt"));
  std::vector<std::string> touched;
  ASSERT_TRUE(history.Undo(touched));
  EXPECT_EQ(touched, std::vector<std::string>{"done/a.txt"});
  touched.clear();
  EXPECT_EQ(TextOf(file), "ab");
  EXPECT_TRUE(history.IsClean("done/a.txt"));
  // A file renamed onto a document replaces it: the old one is forgotten.
  history.Rename("done/a.txt", "notes.txt");
  EXPECT_FALSE(history.HasBase("done/a.txt"));
  ASSERT_TRUE(history.Undo(touched));
  EXPECT_EQ(touched, std::vector<std::string>{"notes.txt"});
  EXPECT_EQ(TextOf(file), "a");
  EXPECT_EQ(TextOf(top), "nm");  // its steps went with it
  history.Forget("notes.txt");
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(history.CanRedo());
}

TEST(EditorUndo, KnownTextsGoWhenNoViewAndNoStepNeedsThem) {
  qel_CEditorUndo history;
  Chunk chunk = Open(history, "doc", std::string(10000, 'd'));
  EXPECT_GE(history.BaseBytes(), 10000u);
  history.SetOpen("doc", false);
  EXPECT_FALSE(history.HasBase("doc"));
  EXPECT_EQ(history.BaseBytes(), 0u);
  // With a step, the text stays until the step goes.
  chunk = Open(history, "doc", std::string(10000, 'd'));
  Change(history, "doc", chunk, std::string(10001, 'd'));
  history.SetOpen("doc", false);
  EXPECT_TRUE(history.HasBase("doc"));
  history.SetLimit(0);
  EXPECT_FALSE(history.HasBase("doc"));
  history.Clear();
  EXPECT_EQ(history.BaseBytes() + history.StepBytes(), 0u);
}

}  // namespace
