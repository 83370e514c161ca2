// The virtual tables of the library's classes, slot by slot.
//
// Prebuilt modules call the operations through fixed slots, so the order of
// the declarations is part of the binary contract: a reordered, inserted or
// removed operation moves a slot and fails here. The slot of a virtual
// member function is read from its pointer to member: under the Itanium C++
// ABI its first word is 1 + the byte offset of the function in the virtual
// table of the class that declares it.
#include <gtest/gtest.h>

#if defined(__GXX_ABI_VERSION) && !defined(__arm__) && !defined(__aarch64__)

#include <cstdint>
#include <cstring>

#include "gui/interf/gui_interf.h"

namespace {

// One expected table entry. Only name and position are compared, so a changed parameter list or
// return type goes unnoticed here as long as the slot stays.
struct Slot {
  const char* name;
  std::uintptr_t word;  // first word of the pointer to member
};

// M is deduced from the argument, so a listed operation must not be overloaded: the compiler could
// not tell which function is meant.
template <class M>
std::uintptr_t FirstWord(M member) {
  // Such a pointer is two words, the function part and the adjustment of this. Another size would
  // mean another layout, and the first word could not be read as below.
  static_assert(sizeof(M) == 2 * sizeof(void*), "Itanium member pointer");
  std::uintptr_t word = 0;
  // A pointer to member cannot be cast to an integer, so its bytes are copied. Taking sizeof word
  // leaves the adjustment in the second word out.
  std::memcpy(&word, &member, sizeof word);
  return word;
}

// Only the function's name becomes the label; the class has to come from a trace set by the
// caller. If cls merely inherits fn, the pointer has the type of the declaring base, and the slot
// is counted in that base's table.
#define QEL_SLOT(cls, fn) Slot{#fn, FirstWord(&cls::fn)}

// Checks that table[i] is virtual and sits in slot first + i.
void ExpectSlots(const Slot* table, std::size_t cnt, std::uintptr_t first) {
  for (std::size_t i = 0; i < cnt; ++i) {
    SCOPED_TRACE(table[i].name);
    const std::uintptr_t word = table[i].word;
    // A non-virtual function has its address here, which is even, while a virtual one has an odd
    // word. ASSERT stops at once, because an address would make the slot arithmetic meaningless.
    // ARM keeps this mark in the second word, which is why the #if leaves it out.
    ASSERT_EQ(word % 2, 1u) << "not virtual";
    // Without this, the division below would round a crooked offset down to a valid looking slot:
    // with 8-byte pointers 29 would pass as slot 3, just like 25.
    EXPECT_EQ((word - 1) % sizeof(void*), 0u);
    // With 8-byte pointers, word 25 means offset 24, slot 3. EXPECT lets the loop go on, so one
    // inserted operation shows as a run of failures that begins where it was inserted.
    EXPECT_EQ((word - 1) / sizeof(void*), first + i);
  }
}

// Takes the count from the array itself, so it cannot disagree with the table; the three-argument
// form remains for checking part of an array.
template <std::size_t N>
void ExpectSlots(const Slot (&table)[N], std::uintptr_t first) {
  ExpectSlots(table, N, first);
}

// The dependent's own table: its 21 operations first, then the destructor.
const Slot kDep[] = {
    QEL_SLOT(qel_CGuiInterfDep, DepPreventModify),
    QEL_SLOT(qel_CGuiInterfDep, DepRefresh),
    QEL_SLOT(qel_CGuiInterfDep, DepFlush),
    QEL_SLOT(qel_CGuiInterfDep, DepFinish),
    QEL_SLOT(qel_CGuiInterfDep, DepDestroy),
    QEL_SLOT(qel_CGuiInterfDep, DepSaveAll),
    QEL_SLOT(qel_CGuiInterfDep, DepUpdateAll),
    QEL_SLOT(qel_CGuiInterfDep, DepActivate),
    QEL_SLOT(qel_CGuiInterfDep, DepSetOwn),
    QEL_SLOT(qel_CGuiInterfDep, DepSetPath),
    QEL_SLOT(qel_CGuiInterfDep, DepSetChunk),
    QEL_SLOT(qel_CGuiInterfDep, DepResetDirty),
    QEL_SLOT(qel_CGuiInterfDep, DepIsDirty),
    QEL_SLOT(qel_CGuiInterfDep, DepJumpToInfo),
    QEL_SLOT(qel_CGuiInterfDep, DepExtChanged),
    QEL_SLOT(qel_CGuiInterfDep, DepGetRefList),
    QEL_SLOT(qel_CGuiInterfDep, DepGetRefChunk),
    QEL_SLOT(qel_CGuiInterfDep, DepCtxMenu),
    QEL_SLOT(qel_CGuiInterfDep, DepOwnMenuItems),
    QEL_SLOT(qel_CGuiInterfDep, DepCmd),
    QEL_SLOT(qel_CGuiInterfDep, DepSelfTest),
};

// The position in the array is the expected slot, from OwnRefresh at 0 to OwnGetDepLabel at 12.
// Sorting or regrouping these lines changes what is demanded of the class.
const Slot kOwn[] = {
    QEL_SLOT(qel_CGuiInterfOwn, OwnRefresh),
    QEL_SLOT(qel_CGuiInterfOwn, OwnWantModify),
    QEL_SLOT(qel_CGuiInterfOwn, OwnModified),
    QEL_SLOT(qel_CGuiInterfOwn, OwnMakeDirty),
    QEL_SLOT(qel_CGuiInterfOwn, OwnIsDirty),
    QEL_SLOT(qel_CGuiInterfOwn, OwnSave),
    QEL_SLOT(qel_CGuiInterfOwn, OwnActivate),
    QEL_SLOT(qel_CGuiInterfOwn, OwnGetRefList),
    QEL_SLOT(qel_CGuiInterfOwn, OwnGetRefChunk),
    QEL_SLOT(qel_CGuiInterfOwn, OwnDepMenuItems),
    QEL_SLOT(qel_CGuiInterfOwn, OwnDepCmd),
    QEL_SLOT(qel_CGuiInterfOwn, OwnGetDepIlk),
    QEL_SLOT(qel_CGuiInterfOwn, OwnGetDepLabel),
};

// Runs from slot 0 to TreeJumpToItem at 19, whose word is 1 + 19 * 8 = 153 with 8-byte pointers.
const Slot kTree[] = {
    QEL_SLOT(qel_CGuiInterfTree, TreeGetTreeCtrl),
    QEL_SLOT(qel_CGuiInterfTree, TreeGetParent),
    QEL_SLOT(qel_CGuiInterfTree, TreeGetChildrenCnt),
    QEL_SLOT(qel_CGuiInterfTree, TreeGetChildAt),
    QEL_SLOT(qel_CGuiInterfTree, TreeGetChildIdx),
    QEL_SLOT(qel_CGuiInterfTree, TreeGetFirstChild),
    QEL_SLOT(qel_CGuiInterfTree, TreeGetLastChild),
    QEL_SLOT(qel_CGuiInterfTree, TreeGetNextSibling),
    QEL_SLOT(qel_CGuiInterfTree, TreeGetPrevSibling),
    QEL_SLOT(qel_CGuiInterfTree, TreeIsExpanded),
    QEL_SLOT(qel_CGuiInterfTree, TreeSetExpanded),
    QEL_SLOT(qel_CGuiInterfTree, TreeSetItemHasChildren),
    QEL_SLOT(qel_CGuiInterfTree, TreeDeleteItem),
    QEL_SLOT(qel_CGuiInterfTree, TreeInsertItemAt),
    QEL_SLOT(qel_CGuiInterfTree, TreeInsertItemBefore),
    QEL_SLOT(qel_CGuiInterfTree, TreeGetItemText),
    QEL_SLOT(qel_CGuiInterfTree, TreeSetItemText),
    QEL_SLOT(qel_CGuiInterfTree, TreeSetItemIcon),
    QEL_SLOT(qel_CGuiInterfTree, TreeSetItemBold),
    QEL_SLOT(qel_CGuiInterfTree, TreeJumpToItem),
};

// The last entry, EnvProgressEnd, is slot 57. An operation added after it moves no listed slot, so
// it is checked only once it has a line here and the count asserted in the test is raised.
const Slot kEnv[] = {
    QEL_SLOT(qel_CGuiInterfEnv, EnvGetMainWnd),
    QEL_SLOT(qel_CGuiInterfEnv, EnvGetEditParentWnd),
    QEL_SLOT(qel_CGuiInterfEnv, EnvGetPropParentWnd),
    QEL_SLOT(qel_CGuiInterfEnv, EnvSetStatusText),
    QEL_SLOT(qel_CGuiInterfEnv, EnvGetStatusText),
    QEL_SLOT(qel_CGuiInterfEnv, EnvShowMessage),
    QEL_SLOT(qel_CGuiInterfEnv, EnvReportError),
    QEL_SLOT(qel_CGuiInterfEnv, EnvGetTree),
    QEL_SLOT(qel_CGuiInterfEnv, EnvGetRootItem),
    QEL_SLOT(qel_CGuiInterfEnv, EnvGetSelection),
    QEL_SLOT(qel_CGuiInterfEnv, EnvSetSelection),
    QEL_SLOT(qel_CGuiInterfEnv, EnvGetSelectedNode),
    QEL_SLOT(qel_CGuiInterfEnv, EnvFindItemOfPath),
    QEL_SLOT(qel_CGuiInterfEnv, EnvGetPathOfItem),
    QEL_SLOT(qel_CGuiInterfEnv, EnvRefreshItem),
    QEL_SLOT(qel_CGuiInterfEnv, EnvGetOwnOfPath),
    QEL_SLOT(qel_CGuiInterfEnv, EnvGetOwnOfDep),
    QEL_SLOT(qel_CGuiInterfEnv, EnvOpenEdit),
    QEL_SLOT(qel_CGuiInterfEnv, EnvCloseEdit),
    QEL_SLOT(qel_CGuiInterfEnv, EnvGetActiveDep),
    QEL_SLOT(qel_CGuiInterfEnv, EnvActivateDep),
    QEL_SLOT(qel_CGuiInterfEnv, EnvShowProp),
    QEL_SLOT(qel_CGuiInterfEnv, EnvGetIlkArray),
    QEL_SLOT(qel_CGuiInterfEnv, EnvFindIlkOfPath),
    QEL_SLOT(qel_CGuiInterfEnv, EnvFindIlkOfChunk),
    QEL_SLOT(qel_CGuiInterfEnv, EnvGetIlkOfDep),
    QEL_SLOT(qel_CGuiInterfEnv, EnvGetProjectPath),
    QEL_SLOT(qel_CGuiInterfEnv, EnvResolvePath),
    QEL_SLOT(qel_CGuiInterfEnv, EnvPathExists),
    QEL_SLOT(qel_CGuiInterfEnv, EnvIsFolder),
    QEL_SLOT(qel_CGuiInterfEnv, EnvListFolder),
    QEL_SLOT(qel_CGuiInterfEnv, EnvReadFile),
    QEL_SLOT(qel_CGuiInterfEnv, EnvWriteFile),
    QEL_SLOT(qel_CGuiInterfEnv, EnvRenamePath),
    QEL_SLOT(qel_CGuiInterfEnv, EnvFileChanged),
    QEL_SLOT(qel_CGuiInterfEnv, EnvFindChunk),
    QEL_SLOT(qel_CGuiInterfEnv, EnvGetChunkPath),
    QEL_SLOT(qel_CGuiInterfEnv, EnvListChunks),
    QEL_SLOT(qel_CGuiInterfEnv, EnvChunkChanged),
    QEL_SLOT(qel_CGuiInterfEnv, EnvSaveChunk),
    QEL_SLOT(qel_CGuiInterfEnv, EnvRegisterIcon),
    QEL_SLOT(qel_CGuiInterfEnv, EnvGetIconIdx),
    QEL_SLOT(qel_CGuiInterfEnv, EnvAllocCmdIds),
    QEL_SLOT(qel_CGuiInterfEnv, EnvUndoBegin),
    QEL_SLOT(qel_CGuiInterfEnv, EnvUndoEnd),
    QEL_SLOT(qel_CGuiInterfEnv, EnvCanUndo),
    QEL_SLOT(qel_CGuiInterfEnv, EnvCanRedo),
    QEL_SLOT(qel_CGuiInterfEnv, EnvUndo),
    QEL_SLOT(qel_CGuiInterfEnv, EnvRedo),
    QEL_SLOT(qel_CGuiInterfEnv, EnvClipboardSetText),
    QEL_SLOT(qel_CGuiInterfEnv, EnvClipboardGetText),
    QEL_SLOT(qel_CGuiInterfEnv, EnvClipboardHasText),
    QEL_SLOT(qel_CGuiInterfEnv, EnvAskYesNo),
    QEL_SLOT(qel_CGuiInterfEnv, EnvAskText),
    QEL_SLOT(qel_CGuiInterfEnv, EnvAskPath),
    QEL_SLOT(qel_CGuiInterfEnv, EnvProgressBegin),
    QEL_SLOT(qel_CGuiInterfEnv, EnvProgressStep),
    QEL_SLOT(qel_CGuiInterfEnv, EnvProgressEnd),
};

// A component class's table begins with qel_CUtilPtrBase's (the two
// destructor entries, RefCntGotDownToZero) and qel_CCompObj's overriders of
// the virtual base's RttiTypeName and RttiCast; the class's own operations
// follow from slot 5.
const Slot kComp[] = {
    QEL_SLOT(qel_CUtilPtrBase, RefCntGotDownToZero),
    QEL_SLOT(qel_CCompObj, RttiTypeName),
    QEL_SLOT(qel_CCompObj, RttiCast),
};

// Positions here are relative: the test adds 5, so IlkInit is slot 5 and SelfTest, the nineteenth
// entry, slot 23.
const Slot kIlk[] = {
    QEL_SLOT(qel_CGuiInterfIlk, IlkInit),
    QEL_SLOT(qel_CGuiInterfIlk, DetectByChunk),
    QEL_SLOT(qel_CGuiInterfIlk, DetectByPath),
    QEL_SLOT(qel_CGuiInterfIlk, CollectIlkArray),
    QEL_SLOT(qel_CGuiInterfIlk, GetDesc),
    QEL_SLOT(qel_CGuiInterfIlk, GetIcon),
    QEL_SLOT(qel_CGuiInterfIlk, HasChunkName),
    QEL_SLOT(qel_CGuiInterfIlk, GetChunkName),
    QEL_SLOT(qel_CGuiInterfIlk, SetChunkName),
    QEL_SLOT(qel_CGuiInterfIlk, CreateNode),
    QEL_SLOT(qel_CGuiInterfIlk, CreateEdit),
    QEL_SLOT(qel_CGuiInterfIlk, CreateProp),
    QEL_SLOT(qel_CGuiInterfIlk, CanCreateNewChunk),
    QEL_SLOT(qel_CGuiInterfIlk, CreateNewChunk),
    QEL_SLOT(qel_CGuiInterfIlk, AllowEditAs),
    QEL_SLOT(qel_CGuiInterfIlk, CanCreateNewFile),
    QEL_SLOT(qel_CGuiInterfIlk, CreateNewFile),
    QEL_SLOT(qel_CGuiInterfIlk, GetDefaultNewName),
    QEL_SLOT(qel_CGuiInterfIlk, SelfTest),
};

// Slots 5 and 6. The numbers repeat those of the kind's first two operations without clashing,
// since each class has its own table.
const Slot kNode[] = {
    QEL_SLOT(qel_CGuiInterfNode, NodeInit),
    QEL_SLOT(qel_CGuiInterfNode, NodeSetItem),
};

const Slot kProp[] = {
    QEL_SLOT(qel_CGuiInterfProp, PropInit),
    QEL_SLOT(qel_CGuiInterfProp, PropAssignWnd),
};

// Starting at 0 means that nothing virtual comes before the first operation. A virtual destructor
// declared ahead of them would take two entries and push DepPreventModify to slot 2.
TEST(GuiInterfVtable, WatchableInterfacesStartAtSlotZero) {
  // The slot check walks only what a table lists, so a table that lost its last lines would still
  // pass. The fixed counts turn that into a compile error.
  static_assert(sizeof kDep / sizeof kDep[0] == 21, "dependent operations");
  static_assert(sizeof kOwn / sizeof kOwn[0] == 13, "owner operations");
  static_assert(sizeof kTree / sizeof kTree[0] == 20, "tree operations");
  static_assert(sizeof kEnv / sizeof kEnv[0] == 58, "environment operations");
  {
    // The braces end the trace with the block, so the class name is not attached to failures of
    // the next table.
    SCOPED_TRACE("qel_CGuiInterfDep");
    ExpectSlots(kDep, 0);
  }
  {
    SCOPED_TRACE("qel_CGuiInterfOwn");
    ExpectSlots(kOwn, 0);
  }
  {
    SCOPED_TRACE("qel_CGuiInterfTree");
    ExpectSlots(kTree, 0);
  }
  {
    SCOPED_TRACE("qel_CGuiInterfEnv");
    ExpectSlots(kEnv, 0);
  }
}

TEST(GuiInterfVtable, ComponentClassesFollowTheCountedBase) {
  static_assert(sizeof kIlk / sizeof kIlk[0] == 19, "kind operations");
  {
    SCOPED_TRACE("qel_CCompObj");
    // Slots 0 and 1 are the destructor's entries. No pointer to member can be formed for a
    // destructor, so the check begins after them.
    ExpectSlots(kComp, 2);
  }
  {
    SCOPED_TRACE("qel_CGuiInterfIlk");
    // 5 is the 2 destructor entries plus the 3 in kComp; a virtual function added to either base
    // would move each operation of these classes.
    ExpectSlots(kIlk, 5);
  }
  {
    SCOPED_TRACE("qel_CGuiInterfNode");
    ExpectSlots(kNode, 5);
  }
  {
    SCOPED_TRACE("qel_CGuiInterfProp");
    ExpectSlots(kProp, 5);
  }
}

// An overrider reuses the slot of what it overrides. If its signature drifted so that it no longer
// overrode, it would be a new function with a later slot, and calls through the base would miss
// it.
TEST(GuiInterfVtable, OverridersKeepTheSlotsOfTheirBase) {
  // The loop below relies on this layout: two entries for each class, RttiTypeName before
  // RttiCast.
  const Slot kOverriders[] = {
      QEL_SLOT(qel_CGuiInterfIlk, RttiTypeName),
      QEL_SLOT(qel_CGuiInterfIlk, RttiCast),
      QEL_SLOT(qel_CGuiInterfNode, RttiTypeName),
      QEL_SLOT(qel_CGuiInterfNode, RttiCast),
      QEL_SLOT(qel_CGuiInterfProp, RttiTypeName),
      QEL_SLOT(qel_CGuiInterfProp, RttiCast),
      QEL_SLOT(qel_CGuiInterfDataStr, RttiTypeName),
      QEL_SLOT(qel_CGuiInterfDataStr, RttiCast),
  };
  // Each pair is checked as a table of its own from slot 3: i = 2 takes the node's two and expects
  // 3 and 4. Passed as one table, the eight entries would be expected in slots 3 to 10.
  for (std::size_t i = 0; i < sizeof kOverriders / sizeof kOverriders[0];
       i += 2)
    ExpectSlots(kOverriders + i, 2, 3);
}

}  // namespace

#endif
