/*
 * Checks intrusive reference counting at three levels: the static add and release calls on the
 * base, the smart pointer, and the array of counted pointers. Test objects report their
 * destruction through an int owned by the test, which therefore has to outlive them. An object
 * made with new starts at zero and is deleted by the release that brings it back there, so a raw
 * pointer kept beside the holders may be read only while one of them remains.
 */
#include <gtest/gtest.h>

#include "util/base/util_ptr.h"
#include "util/base/util_ptrarray.h"
#include "util/base/util_ptrbase.h"

namespace {

// A counted object that records how often it was destroyed.
class Counted : public qel_CUtilPtrBase {
 public:
  explicit Counted(int* deaths) : m_Deaths(deaths) {}
  Counted(const Counted& other) = default;
  Counted& operator=(const Counted& other) = default;
  ~Counted() override { ++*m_Deaths; }

 private:
  int* m_Deaths;
};

// A counted object that is kept, not deleted, when the count reaches zero.
class Pooled : public qel_CUtilPtrBase {
 public:
  // Deletes nothing, so an object on the stack may drop to zero and be counted again.
  void RefCntGotDownToZero() override { ++m_Zeroes; }
  int m_Zeroes = 0;
};

TEST(UtilPtrBase, NewAndCopiedObjectsStartAtZero) {
  int deaths = 0;
  {
    Counted obj(&deaths);
    EXPECT_EQ(obj.RefCntGet(), 0);
    // Two references make an inherited count visible: a copy that took it would show 2, not 0.
    // They are never released, since reaching zero would delete a stack object.
    qel_CUtilPtrBase::RefAddOf(&obj);
    qel_CUtilPtrBase::RefAddOf(&obj);
    const Counted copy(obj);
    EXPECT_EQ(copy.RefCntGet(), 0);

    // Assignment keeps the target's own count.
    Counted target(&deaths);
    qel_CUtilPtrBase::RefAddOf(&target);
    target = obj;
    EXPECT_EQ(target.RefCntGet(), 1);
    EXPECT_EQ(obj.RefCntGet(), 2);
    Counted fresh(&deaths);
    obj = fresh;
    EXPECT_EQ(obj.RefCntGet(), 2);
  }
  EXPECT_EQ(deaths, 4);  // the stack objects only: nobody deleted them
}

TEST(UtilPtrBase, StaticsSkipNullAndKeepEqualArguments) {
  qel_CUtilPtrBase::RefAddOf(nullptr);
  qel_CUtilPtrBase::RefReleaseOf(nullptr);
  qel_CUtilPtrBase::RefAddReleaseOf(nullptr, nullptr);

  int deaths = 0;
  auto* obj = new Counted(&deaths);
  qel_CUtilPtrBase::RefAddOf(obj);
  // Equal arguments at count 1: a release done first would reach zero and delete the object before
  // the add.
  qel_CUtilPtrBase::RefAddReleaseOf(obj, obj);  // the only reference
  EXPECT_EQ(deaths, 0);
  EXPECT_EQ(obj->RefCntGet(), 1);

  auto* other = new Counted(&deaths);
  // The first argument gains and the second loses: other goes from 0 to 1, obj from 1 to 0 and is
  // deleted.
  qel_CUtilPtrBase::RefAddReleaseOf(other, obj);  // moves the reference
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(other->RefCntGet(), 1);
  qel_CUtilPtrBase::RefAddReleaseOf(nullptr, other);
  EXPECT_EQ(deaths, 2);
}

TEST(UtilPtrBase, ZeroCountCallsTheOverrideOncePerDrop) {
  Pooled obj;
  qel_CUtilPtrBase::RefAddOf(&obj);
  qel_CUtilPtrBase::RefAddOf(&obj);
  qel_CUtilPtrBase::RefReleaseOf(&obj);
  EXPECT_EQ(obj.m_Zeroes, 0);
  qel_CUtilPtrBase::RefReleaseOf(&obj);
  EXPECT_EQ(obj.m_Zeroes, 1);
  {
    // Takes the object from 0 to 1 and back, so the override runs a second time.
    qel_CUtilPtr<Pooled> again(&obj);
  }
  EXPECT_EQ(obj.m_Zeroes, 2);
}

TEST(UtilPtr, CountsFollowThePointers) {
  int deaths = 0;
  auto* obj = new Counted(&deaths);
  {
    qel_CUtilPtr<Counted> first(obj);
    EXPECT_EQ(obj->RefCntGet(), 1);
    {
      qel_CUtilPtr<Counted> second(first);
      qel_CUtilPtr<Counted> third;
      third = second;
      EXPECT_EQ(obj->RefCntGet(), 3);
      EXPECT_EQ(static_cast<Counted*>(third), obj);
    }
    EXPECT_EQ(obj->RefCntGet(), 1);
    EXPECT_EQ(deaths, 0);
  }
  EXPECT_EQ(deaths, 1);
}

TEST(UtilPtr, AssignmentsToTheSameObjectKeepItAlive) {
  // Each case starts from an object whose only reference is `p`.
  using Assign = void (*)(qel_CUtilPtr<Counted>& p);
  const struct {
    const char* name;
    Assign assign;
    int count;
  } kCases[] = {
      {"self", [](qel_CUtilPtr<Counted>& p) {
         const qel_CUtilPtr<Counted>& alias = p;
         p = alias;
       }, 1},
      {"own raw pointer", [](qel_CUtilPtr<Counted>& p) {
         p = static_cast<Counted*>(p);
       }, 1},
      {"temporary to same object", [](qel_CUtilPtr<Counted>& p) {
         // The temporary makes the count 2 while it lives and returns its reference at the end of
         // the statement, leaving 1.
         p = qel_CUtilPtr<Counted>(static_cast<Counted*>(p));
       }, 1},
      {"other pointer to same object", [](qel_CUtilPtr<Counted>& p) {
         qel_CUtilPtr<Counted> other(p);
         p = other;
         // `other` still lives here; it goes when the lambda returns, so the table expects 1
         // rather than 2.
         EXPECT_EQ(p->RefCntGet(), 2);
       }, 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    int deaths = 0;
    {
      qel_CUtilPtr<Counted> p(new Counted(&deaths));
      c.assign(p);
      EXPECT_EQ(deaths, 0);
      ASSERT_NE(static_cast<Counted*>(p), nullptr);
      EXPECT_EQ(p->RefCntGet(), c.count);
    }
    EXPECT_EQ(deaths, 1);
  }
}

TEST(UtilPtr, NullPointersChangeNoCount) {
  int deaths = 0;
  auto* obj = new Counted(&deaths);
  qel_CUtilPtr<Counted> held(obj);
  {
    qel_CUtilPtr<Counted> empty;
    qel_CUtilPtr<Counted> fromNull(nullptr);
    qel_CUtilPtr<Counted> copyOfNull(empty);
    empty = fromNull;
    empty = static_cast<Counted*>(nullptr);
    EXPECT_EQ(static_cast<Counted*>(empty), nullptr);
    EXPECT_EQ(obj->RefCntGet(), 1);
  }
  EXPECT_EQ(obj->RefCntGet(), 1);
  held = nullptr;  // the last release
  // obj dangles from here on, so just the death counter is read.
  EXPECT_EQ(deaths, 1);
  held = nullptr;
  EXPECT_EQ(deaths, 1);
}

TEST(UtilPtr, LastReleaseThroughTheBaseRunsTheDerivedDestructorOnce) {
  int deaths = 0;
  {
    // Holds the object by its base type; the derived destructor still has to run, which takes the
    // base's virtual destructor.
    qel_CUtilPtr<qel_CUtilPtrBase> base(new Counted(&deaths));
    qel_CUtilPtr<qel_CUtilPtrBase> copy(base);
    base = nullptr;
    EXPECT_EQ(deaths, 0);
  }
  EXPECT_EQ(deaths, 1);
}

// A class derived from a counted one, as a module's node derives from the
// library's.
class Derived : public Counted {
 public:
  using Counted::Counted;
};

// The local's reference ends with the function, so the returned pointer adds one in total: from 1
// to 2 in the table below.
qel_CUtilPtr<Counted> ReturnAsBase(const qel_CUtilPtr<Derived>& d) {
  qel_CUtilPtr<Derived> local = d;
  return local;
}
// The pointer types differ, so a caller with a derived pointer passes a converted temporary. Its
// reference makes the count 2 during the call and is gone afterwards.
int CountThroughBase(const qel_CUtilPtr<Counted>& base) {
  return base->RefCntGet();
}

// A counted pointer to a derived class converts to one to its base in every
// way a caller writes it, with its own reference, and an assignment through
// the base to the same object keeps it even when it held the last reference.
TEST(UtilPtr, PointerToADerivedClassConvertsToItsBase) {
  using Use = void (*)(qel_CUtilPtr<Derived>& d, qel_CUtilPtr<Counted>& kept);
  const struct {
    const char* name;
    Use use;
    int count;  // the object's count right after the conversion
  } kCases[] = {
      {"returned as the base",
       [](qel_CUtilPtr<Derived>& d, qel_CUtilPtr<Counted>& kept) {
         kept = ReturnAsBase(d);
       }, 2},
      {"passed as a const base reference",
       [](qel_CUtilPtr<Derived>& d, qel_CUtilPtr<Counted>&) {
         EXPECT_EQ(CountThroughBase(d), 2);
       }, 1},
      {"copy-initialised",
       [](qel_CUtilPtr<Derived>& d, qel_CUtilPtr<Counted>& kept) {
         qel_CUtilPtr<Counted> base = d;
         kept = base;
       }, 2},
      {"assigned",
       [](qel_CUtilPtr<Derived>& d, qel_CUtilPtr<Counted>& kept) {
         kept = d;
       }, 2},
      {"assigned to the base that holds the only reference",
       [](qel_CUtilPtr<Derived>& d, qel_CUtilPtr<Counted>& kept) {
         // The count runs 2, 3, 2, 2, 1 through these five statements, and kept holds the last
         // reference.
         kept = d;
         qel_CUtilPtr<Derived> alias = d;
         d = nullptr;
         kept = alias;  // same object: added before released
         alias = nullptr;
         EXPECT_EQ(kept->RefCntGet(), 1);
       }, 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    int deaths = 0;
    {
      qel_CUtilPtr<Counted> kept;
      qel_CUtilPtr<Derived> d(new Derived(&deaths));
      // Raw because a case may empty d; the object then lives on through kept.
      Counted* obj = d;
      c.use(d, kept);
      EXPECT_EQ(deaths, 0);
      EXPECT_EQ(obj->RefCntGet(), c.count);
      if (kept != nullptr) {
        EXPECT_EQ(static_cast<Counted*>(kept), obj);
      }
    }
    EXPECT_EQ(deaths, 1);
  }
}

TEST(UtilPtrArray, HoldsOneReferencePerElement) {
  int deaths = 0;
  auto* a = new Counted(&deaths);
  auto* b = new Counted(&deaths);
  qel_CUtilPtr<Counted> holdA(a);
  {
    qel_CUtilPtrArray<Counted> array;
    array.InsertBack(a);
    array.InsertBack(b);  // the array is b's only holder
    array.InsertBack(a);
    array.InsertBack(nullptr);
    // Four inserts give three elements, since null is not stored. holdA and two entries make a's
    // count 3.
    ASSERT_EQ(array.GetCnt(), 3);
    EXPECT_EQ(a->RefCntGet(), 3);
    EXPECT_EQ(b->RefCntGet(), 1);
    Counted* typed = array.GetAt(1);
    EXPECT_EQ(typed, b);
    EXPECT_EQ(array.GetAt(2), a);
    for (int idx : {-1, 3, 1000}) {
      SCOPED_TRACE(idx);
      EXPECT_EQ(array.GetAt(idx), nullptr);
    }
  }
  EXPECT_EQ(deaths, 1);  // b went with the array
  EXPECT_EQ(a->RefCntGet(), 1);
}

TEST(UtilPtrArray, CopiesAndAssignmentsTakeTheirOwnReferences) {
  int deaths = 0;
  auto* a = new Counted(&deaths);
  auto* b = new Counted(&deaths);
  {
    qel_CUtilPtrArray<Counted> array;
    array.InsertBack(a);
    {
      qel_CUtilPtrArray<Counted> copy(array);
      EXPECT_EQ(a->RefCntGet(), 2);
      EXPECT_EQ(copy.GetAt(0), a);
    }
    EXPECT_EQ(a->RefCntGet(), 1);

    qel_CUtilPtrArray<Counted> other;
    other.InsertBack(b);  // b's only holder
    // Gives up b, whose last reference was here, and takes its own on a, raising it from 1 to 2.
    other = array;
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(a->RefCntGet(), 2);
    ASSERT_EQ(other.GetCnt(), 1);

    const qel_CUtilPtrArray<Counted>& alias = array;
    // Clearing the target before copying would empty the source as well, as both are one array.
    array = alias;
    EXPECT_EQ(a->RefCntGet(), 2);
    EXPECT_EQ(array.GetCnt(), 1);
  }
  EXPECT_EQ(deaths, 2);
}

}  // namespace
