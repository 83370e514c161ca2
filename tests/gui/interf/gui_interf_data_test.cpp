// The data objects: a text held by value, a chunk held by one counted
// reference, copies and assignment of both, and their type identity.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gui/interf/gui_interf_data.h"
#include "support/test_heap.h"
#include "util/base/util_ptr.h"
#include "util/base/util_snk.h"
#include "util/base/util_str.h"

namespace {

// ---------------------------------------------------------------------------
// qel_CGuiInterfDataStr

const char* const kTexts[] = {"", "x", "name with spaces",
                              "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80"};

TEST(GuiInterfDataStr, GivesBackTheTextItWasMadeFrom) {
  for (const char* text : kTexts) {
    SCOPED_TRACE(text);
    // Braces are needed here: with parentheses the line would declare a function taking a
    // parameter called text, not an object.
    const qel_CGuiInterfDataStr data{qel_CUtilStr(text)};
    EXPECT_STREQ(data.GetText().GetChars(), text);
  }
}

TEST(GuiInterfDataStr, KeepsItsTextWhenTheSourceChangesOrEnds) {
  // The source lives on the heap so that the test can end it while the data object is still there.
  // An object that only pointed at the source would fail at the first check or read freed memory
  // at the second.
  auto source = std::make_unique<qel_CUtilStr>("before");
  const qel_CGuiInterfDataStr data{*source};
  *source = "after, and longer than any small-string buffer";
  EXPECT_STREQ(data.GetText().GetChars(), "before");
  source.reset();
  EXPECT_STREQ(data.GetText().GetChars(), "before");
}

TEST(GuiInterfDataStr, CopyAndAssignmentCarryTheText) {
  for (const char* text : kTexts) {
    SCOPED_TRACE(text);
    auto source = std::make_unique<qel_CGuiInterfDataStr>(qel_CUtilStr(text));
    const qel_CGuiInterfDataStr copy(*source);
    // The target starts with a text of its own, so assignment has to replace something. In the
    // round with the empty text it must come out empty, not keep the old text.
    qel_CGuiInterfDataStr target{qel_CUtilStr("target's own text")};
    target = *source;
    // The source ends before either comparison, so the copy and the target must each stand on
    // their own text.
    source.reset();
    EXPECT_STREQ(copy.GetText().GetChars(), text);
    EXPECT_STREQ(target.GetText().GetChars(), text);
  }
}

TEST(GuiInterfDataStr, ATextTakenOutIsACopy) {
  const qel_CGuiInterfDataStr data{qel_CUtilStr("kept")};
  qel_CUtilStr taken = data.GetText();
  taken = "changed";
  EXPECT_STREQ(data.GetText().GetChars(), "kept");
}

// ---------------------------------------------------------------------------
// qel_CGuiInterfDataSnk

// A chunk that reports its end.
class LoggedChunk : public qel_CUtilSnkChunk {
 public:
  // The counter belongs to the test and must outlive the chunk, since the destructor writes to it.
  // It tells three cases apart: 0 is still alive, 1 is ended once, 2 would be ended twice.
  explicit LoggedChunk(int* ended) : m_Ended(ended) {}
  ~LoggedChunk() override { ++*m_Ended; }

 private:
  int* m_Ended;
};

// The chunk comes back held by the returned pointer alone, with a count of 1, and the count tests
// below start from that number. The size is passed along with the bytes, so no terminating zero is
// relied on.
qel_CUtilPtr<qel_CUtilSnkChunk> MakeChunk(const char* name,
                                          const std::string& bytes) {
  qel_CUtilPtr<qel_CUtilSnkChunk> chunk(new qel_CUtilSnkChunk);
  chunk->SetName(name);
  chunk->SetData(bytes.data(), static_cast<int>(bytes.size()));
  return chunk;
}

std::string BytesOf(const qel_CUtilSnkChunk& chunk) {
  // A chunk without data answers null, which is read as an empty string. Otherwise the length
  // comes from GetSize, so zero bytes inside the data would be kept.
  const unsigned char* data = chunk.GetData();
  return data == nullptr
             ? std::string()
             : std::string(reinterpret_cast<const char*>(data),
                           static_cast<std::size_t>(chunk.GetSize()));
}

// The count follows the scopes: 1 for the local pointer, 2 with the data object, 3 with its copy,
// then back to 2 and 1 as the blocks close.
TEST(GuiInterfDataSnk, EachObjectHoldsOneReference) {
  qel_CUtilPtr<qel_CUtilSnkChunk> chunk = MakeChunk("c", "abc");
  ASSERT_EQ(chunk->RefCntGet(), 1);
  {
    const qel_CGuiInterfDataSnk data(chunk);
    EXPECT_EQ(chunk->RefCntGet(), 2);
    {
      const qel_CGuiInterfDataSnk copy(data);
      EXPECT_EQ(chunk->RefCntGet(), 3);
    }
    EXPECT_EQ(chunk->RefCntGet(), 2);
  }
  EXPECT_EQ(chunk->RefCntGet(), 1);
}

TEST(GuiInterfDataSnk, TheLastObjectEndsTheChunk) {
  int ended = 0;
  // No pointer of the test's own holds this chunk, so the two data objects have its only
  // references: the first reset must leave it alive and the second must end it.
  auto data = std::make_unique<qel_CGuiInterfDataSnk>(new LoggedChunk(&ended));
  auto copy = std::make_unique<qel_CGuiInterfDataSnk>(*data);
  data.reset();
  EXPECT_EQ(ended, 0);
  copy.reset();
  EXPECT_EQ(ended, 1);
}

TEST(GuiInterfDataSnk, SelfAssignmentKeepsAnOnlyReference) {
  int ended = 0;
  {
    qel_CGuiInterfDataSnk data(new LoggedChunk(&ended));
    const qel_CGuiInterfDataSnk& same = data;
    // This object has the chunk's only reference. An assignment that let go of the old chunk
    // before taking the new one would bring the count to 0 and end the very chunk it is meant to
    // keep.
    data = same;
    EXPECT_EQ(ended, 0);
    // The copy shows that the chunk can still be read. It ends in the same block, yet the counter
    // reads 1 afterwards, so ending a copy does not count as ending the logged chunk.
    const qel_CUtilPtr<qel_CUtilSnkChunk> copy = data.CreateChunkCopy();
    EXPECT_NE(copy, nullptr);
  }
  EXPECT_EQ(ended, 1);
}

TEST(GuiInterfDataSnk, AssignmentMovesTheTargetToTheSourceChunk) {
  qel_CUtilPtr<qel_CUtilSnkChunk> a = MakeChunk("a", "from a");
  qel_CUtilPtr<qel_CUtilSnkChunk> b = MakeChunk("b", "from b");
  const qel_CGuiInterfDataSnk source(a);
  qel_CGuiInterfDataSnk target(b);
  ASSERT_EQ(a->RefCntGet(), 2);
  ASSERT_EQ(b->RefCntGet(), 2);
  // Both counts start at 2, one for the local pointer and one for a data object. The target's
  // reference moves over, which gives 3 for a and 1 for b.
  target = source;
  EXPECT_EQ(a->RefCntGet(), 3);
  EXPECT_EQ(b->RefCntGet(), 1);
  // The held chunk is reached here only through a copy, so name and bytes are what show which
  // chunk the target now has.
  const qel_CUtilPtr<qel_CUtilSnkChunk> copy = target.CreateChunkCopy();
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(copy->GetName().GetChars(), "a");
  EXPECT_EQ(BytesOf(*copy), "from a");
}

TEST(GuiInterfDataSnk, AssignmentEndsTheTargetsLastReference) {
  int endedA = 0;
  int endedB = 0;
  const qel_CGuiInterfDataSnk source(new LoggedChunk(&endedA));
  qel_CGuiInterfDataSnk target(new LoggedChunk(&endedB));
  target = source;
  EXPECT_EQ(endedA, 0);
  // Checked while the target is still alive, so the old chunk ended in the assignment and not at
  // the end of the scope.
  EXPECT_EQ(endedB, 1);
}

TEST(GuiInterfDataSnk, AssigningAnEmptyObjectReleasesTheChunk) {
  int ended = 0;
  const qel_CGuiInterfDataSnk empty(nullptr);
  qel_CGuiInterfDataSnk target(new LoggedChunk(&ended));
  target = empty;
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(target.CreateChunkCopy(), nullptr);
}

TEST(GuiInterfDataSnk, EachChunkCopyIsNewAndTheObjectKeepsItsOwn) {
  qel_CUtilPtr<qel_CUtilSnkChunk> chunk = MakeChunk("n", "original");
  const qel_CGuiInterfDataSnk data(chunk);
  qel_CUtilPtr<qel_CUtilSnkChunk> first = data.CreateChunkCopy();
  qel_CUtilPtr<qel_CUtilSnkChunk> second = data.CreateChunkCopy();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, chunk);
  EXPECT_NE(second, chunk);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->RefCntGet(), 1);
  // One reference is the local pointer's and one the data object's. Making two copies has added
  // none to the original.
  EXPECT_EQ(chunk->RefCntGet(), 2);
  // Plain pointers are enough, as first and second hold the copies for longer than the loop runs.
  const qel_CUtilSnkChunk* const copies[] = {first, second};
  for (const qel_CUtilSnkChunk* copy : copies) {
    EXPECT_STREQ(copy->GetName().GetChars(), "n");
    EXPECT_EQ(BytesOf(*copy), "original");
  }
  // Changing a copy reaches neither the held chunk nor a later copy.
  first->SetName("changed");
  first->SetData("x", 1);
  const qel_CUtilPtr<qel_CUtilSnkChunk> third = data.CreateChunkCopy();
  EXPECT_STREQ(third->GetName().GetChars(), "n");
  EXPECT_EQ(BytesOf(*third), "original");
  EXPECT_EQ(BytesOf(*chunk), "original");
}

TEST(GuiInterfDataSnk, AnObjectWithoutChunkIsValid) {
  const qel_CGuiInterfDataSnk data(nullptr);
  EXPECT_EQ(data.CreateChunkCopy(), nullptr);
  const qel_CGuiInterfDataSnk copy(data);
  EXPECT_EQ(copy.CreateChunkCopy(), nullptr);
  qel_CUtilPtr<qel_CUtilSnkChunk> chunk = MakeChunk("c", "x");
  qel_CGuiInterfDataSnk target(chunk);
  // Assigning from an object without a chunk must release the target's reference, taking the count
  // from 2 to 1.
  target = copy;
  EXPECT_EQ(chunk->RefCntGet(), 1);
}

// Data objects and their chunks come from the engine's hooks and go back
// to them.
TEST(GuiInterfDataSnk, CountedObjectsComeBackToTheHooks) {
  // The heap is set up before the first object is made, and the inner block ends the objects
  // before the balance is read.
  qel_CTestHeap heap;
  {
    qel_CUtilPtr<qel_CGuiInterfData> data(
        new qel_CGuiInterfDataSnk(MakeChunk("c", "bytes")));
    ASSERT_NE(data, nullptr);
    qel_CUtilPtr<qel_CGuiInterfData> text(
        new qel_CGuiInterfDataStr(qel_CUtilStr("t")));
    ASSERT_NE(text, nullptr);
    // Without this check a balance of 0 at the end would also come out if the hooks had never been
    // used.
    EXPECT_GT(heap.LiveObjects(), 0);
  }
  EXPECT_EQ(heap.Live(), 0);
  EXPECT_EQ(heap.Mismatches(), 0);
}

// ---------------------------------------------------------------------------
// Type identity

struct RttiCase {
  const char* name;
  const qel_CUtilRttiDesc* desc;
  bool onStr;  // answered by a text object
  bool onSnk;  // answered by a chunk object
};

// The text and chunk classes are siblings: both answer for their shared bases, but neither for the
// other. The null row asks that a missing descriptor is answered with null.
const RttiCase kRttiCases[] = {
    {"data", &qel_UtilRttiDesc_qel_CGuiInterfData, true, true},
    {"text", &qel_UtilRttiDesc_qel_CGuiInterfDataStr, true, false},
    {"chunk", &qel_UtilRttiDesc_qel_CGuiInterfDataSnk, false, true},
    {"component", &qel_UtilRttiDesc_qel_CCompObj, true, true},
    {"null", nullptr, false, false},
};

// The pointer a cast must answer for `desc`: the object as that class.
template <class T>
void* Expected(T& obj, const qel_CUtilRttiDesc* desc) {
  // The cast to the base comes before the change to void*, because a base part need not lie at the
  // object's own address. A void* made from the derived pointer could then differ from the right
  // answer.
  if (desc == &qel_UtilRttiDesc_qel_CCompObj)
    return static_cast<qel_CCompObj*>(&obj);
  if (desc == &qel_UtilRttiDesc_qel_CGuiInterfData)
    return static_cast<qel_CGuiInterfData*>(&obj);
  return &obj;
}

TEST(GuiInterfDataRtti, EachClassAnswersItsChainAndNothingElse) {
  qel_CGuiInterfDataStr str{qel_CUtilStr("s")};
  qel_CGuiInterfDataSnk snk(nullptr);
  qel_CGuiInterfData base;
  for (const RttiCase& c : kRttiCases) {
    SCOPED_TRACE(c.name);
    // Expected is only called in rows marked true, so the null descriptor never reaches its final
    // return.
    EXPECT_EQ(str.RttiCast(c.desc), c.onStr ? Expected(str, c.desc) : nullptr);
    EXPECT_EQ(snk.RttiCast(c.desc), c.onSnk ? Expected(snk, c.desc) : nullptr);
    // Through the base class, as a receiver asks.
    qel_CGuiInterfData& asData = str;
    // The static type must make no difference: through the base reference, the text row still has
    // to give the text object.
    EXPECT_EQ(asData.RttiCast(c.desc), str.RttiCast(c.desc));
  }
  qel_CUtilRttiDesc stranger = {"stranger"};
  EXPECT_EQ(str.RttiCast(&stranger), nullptr);
  EXPECT_EQ(snk.RttiCast(&stranger), nullptr);
  EXPECT_EQ(base.RttiCast(&qel_UtilRttiDesc_qel_CGuiInterfData),
            static_cast<void*>(&base));
  // A plain base object must refuse the descriptors of the derived classes, or a receiver would
  // use it as something it is not.
  EXPECT_EQ(base.RttiCast(&qel_UtilRttiDesc_qel_CGuiInterfDataStr), nullptr);
  EXPECT_EQ(base.RttiCast(&qel_UtilRttiDesc_qel_CGuiInterfDataSnk), nullptr);
}

TEST(GuiInterfDataRtti, TypeNamesAreTheClassNames) {
  qel_CGuiInterfDataStr str{qel_CUtilStr()};
  qel_CGuiInterfDataSnk snk(nullptr);
  qel_CGuiInterfData base;
  EXPECT_STREQ(str.RttiTypeName(), "qel_CGuiInterfDataStr");
  EXPECT_STREQ(snk.RttiTypeName(), "qel_CGuiInterfDataSnk");
  EXPECT_STREQ(base.RttiTypeName(), "qel_CGuiInterfData");
  EXPECT_STREQ(qel_UtilRttiDesc_qel_CGuiInterfData.m_TypeName,
               "qel_CGuiInterfData");
  EXPECT_STREQ(qel_UtilRttiDesc_qel_CGuiInterfDataStr.m_TypeName,
               "qel_CGuiInterfDataStr");
  EXPECT_STREQ(qel_UtilRttiDesc_qel_CGuiInterfDataSnk.m_TypeName,
               "qel_CGuiInterfDataSnk");
  // A copy keeps the class identity.
  qel_CGuiInterfDataStr copy(str);
  EXPECT_EQ(copy.RttiCast(&qel_UtilRttiDesc_qel_CGuiInterfDataStr),
            static_cast<void*>(&copy));
}

}  // namespace
