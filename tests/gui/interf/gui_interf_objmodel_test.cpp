/*
 * Checks what copying and assigning interface objects does to state that belongs to one object
 * alone: its reference count and the eyes that watch it. One typed suite puts each listed class
 * through the same two tests, using Make to create objects and CountOf, AddCount and DropCount to
 * reach the count where the class has one. Two plain tests then look at the payload of the data
 * classes: text is copied as a value, while a chunk is shared between copies and duplicated on
 * request.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "gui/interf/gui_interf.h"

namespace {

// How each class under test is made; the data objects carry a value.
template <class T>
T Make() {
  return T();
}
template <>
qel_CGuiInterfDataStr Make<qel_CGuiInterfDataStr>() {
  return qel_CGuiInterfDataStr("value");
}
// Made without a chunk, which is enough for counts and eyes; the sharing of a chunk has a test of
// its own below.
template <>
qel_CGuiInterfDataSnk Make<qel_CGuiInterfDataSnk>() {
  return qel_CGuiInterfDataSnk(nullptr);
}

// The branch is chosen at compile time and the other is discarded, so classes without RefCntGet
// compile too and answer 0.
template <class T>
int CountOf(T& obj) {
  if constexpr (std::is_base_of<qel_CUtilPtrBase, T>::value)
    return obj.RefCntGet();
  else
    return 0;
}

template <class T>
constexpr bool kCounted = std::is_base_of<qel_CUtilPtrBase, T>::value;

template <class T>
void AddCount(T& obj) {
  if constexpr (std::is_base_of<qel_CUtilPtrBase, T>::value)
    qel_CUtilPtrBase::RefAddOf(&obj);
}

template <class T>
void DropCount(T& obj) {
  if constexpr (std::is_base_of<qel_CUtilPtrBase, T>::value)
    qel_CUtilPtrBase::RefReleaseOf(&obj);
}

template <class T>
class GuiInterfObjModel : public ::testing::Test {};

using Classes = ::testing::Types<qel_CGuiInterfIlk, qel_CGuiInterfNode,
                                 qel_CGuiInterfProp, qel_CGuiInterfData,
                                 qel_CGuiInterfDataStr, qel_CGuiInterfDataSnk,
                                 qel_CGuiInterfDep, qel_CGuiInterfOwn,
                                 qel_CGuiInterfTree>;
TYPED_TEST_SUITE(GuiInterfObjModel, Classes);

TYPED_TEST(GuiInterfObjModel, CopyStartsWithNoCountAndNoEyes) {
  TypeParam source = Make<TypeParam>();
  // Two references set the source apart from a fresh object: a copied count would show as 2 where
  // the copy must have 0.
  AddCount(source);
  AddCount(source);
  qel_CUtilEye<TypeParam> sourceEye(&source);
  {
    TypeParam copy(source);
    EXPECT_EQ(CountOf(copy), 0);
    qel_CUtilEye<TypeParam> copyEye(&copy);
    EXPECT_EQ(static_cast<TypeParam*>(copyEye), &copy);
  }
  // Ending the copy cleared none of the source's eyes.
  EXPECT_EQ(static_cast<TypeParam*>(sourceEye), &source);
  EXPECT_EQ(CountOf(source), kCounted<TypeParam> ? 2 : 0);
  DropCount(source);
  // The last release would delete a stack object: leave the count at 1.
}

TYPED_TEST(GuiInterfObjModel, AssignmentKeepsTheTargetsEyesAndCount) {
  auto* source = new TypeParam(Make<TypeParam>());
  qel_CUtilEye<TypeParam> sourceEye(source);
  TypeParam target = Make<TypeParam>();
  AddCount(target);
  qel_CUtilEye<TypeParam> targetEye(&target);
  qel_CUtilEye<TypeParam> secondTargetEye(&target);

  // The source has a count of 0 and a counted target 1, so a copied count would show below. The
  // self-assignment that follows must leave eyes and count alone as well.
  target = *source;
  const TypeParam& alias = target;
  target = alias;
  EXPECT_EQ(CountOf(target), kCounted<TypeParam> ? 1 : 0);
  EXPECT_EQ(static_cast<TypeParam*>(targetEye), &target);

  delete source;
  EXPECT_EQ(static_cast<TypeParam*>(sourceEye), nullptr);
  EXPECT_EQ(static_cast<TypeParam*>(targetEye), &target);
  EXPECT_EQ(static_cast<TypeParam*>(secondTargetEye), &target);

  // The target's eyes are still its own: they go with it.
  auto* moved = new TypeParam(Make<TypeParam>());
  qel_CUtilEye<TypeParam> movedEye(moved);
  *moved = target;
  delete moved;
  EXPECT_EQ(static_cast<TypeParam*>(movedEye), nullptr);
  EXPECT_EQ(static_cast<TypeParam*>(targetEye), &target);
}

TEST(GuiInterfDataStr, TextIsAValue) {
  qel_CUtilStr text("first");
  qel_CGuiInterfDataStr data(text);
  text = "changed";
  EXPECT_STREQ(data.GetText().GetChars(), "first");

  qel_CGuiInterfDataStr copy(data);
  EXPECT_STREQ(copy.GetText().GetChars(), "first");
  qel_CGuiInterfDataStr other(qel_CUtilStr("other"));
  other = data;
  EXPECT_STREQ(other.GetText().GetChars(), "first");
  const qel_CGuiInterfDataStr& alias = other;
  other = alias;
  EXPECT_STREQ(other.GetText().GetChars(), "first");

  qel_CGuiInterfDataStr empty(qel_CUtilStr(static_cast<const char*>(nullptr)));
  // A string made from a null pointer reads as empty text, not as null.
  EXPECT_STREQ(empty.GetText().GetChars(), "");
}

TEST(GuiInterfDataSnk, SharesTheChunkAndHandsOutCopies) {
  // A bare pointer without a reference of its own: it is valid as long as data holds the chunk, so
  // it must not be used after the outer block.
  auto* chunk = new qel_CUtilSnkChunk;
  chunk->SetName("c");
  chunk->SetData("abc", 3);
  {
    qel_CGuiInterfDataSnk data(chunk);  // the chunk's only holder
    EXPECT_EQ(chunk->RefCntGet(), 1);
    {
      qel_CGuiInterfDataSnk copy(data);
      EXPECT_EQ(chunk->RefCntGet(), 2);
      qel_CGuiInterfDataSnk other(nullptr);
      other = data;
      EXPECT_EQ(chunk->RefCntGet(), 3);
    }
    EXPECT_EQ(chunk->RefCntGet(), 1);
    const qel_CGuiInterfDataSnk& alias = data;
    data = alias;  // must not end the chunk on the way
    ASSERT_EQ(chunk->RefCntGet(), 1);

    qel_CUtilPtr<qel_CUtilSnkChunk> copy = data.CreateChunkCopy();
    ASSERT_NE(static_cast<qel_CUtilSnkChunk*>(copy), nullptr);
    EXPECT_NE(static_cast<qel_CUtilSnkChunk*>(copy), chunk);
    EXPECT_EQ(copy->GetName(), chunk->GetName());
    EXPECT_EQ(copy->GetSize(), 3);
    // The duplicate has its own single holder, and making it leaves the original's count at 1.
    EXPECT_EQ(copy->RefCntGet(), 1);
    EXPECT_EQ(chunk->RefCntGet(), 1);
  }
  const qel_CGuiInterfDataSnk none(nullptr);
  EXPECT_EQ(static_cast<qel_CUtilSnkChunk*>(none.CreateChunkCopy()), nullptr);
}

}  // namespace
