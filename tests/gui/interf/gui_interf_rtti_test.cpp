/*
 * Checks how interface objects answer for their type at run time, both by casting to a descriptor
 * and by giving a type name. The fixture builds one object of each kind and stores it with the
 * addresses and the name it is expected to return. The tests then walk that table through base
 * pointers, so the answers come from the virtual overrides. Descriptors are matched by address,
 * and a cast must return the address of the matching base subobject, which can differ from the
 * address of the whole object. A few tests pick subjects by position, so the order of the table
 * matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gui/interf/gui_interf.h"

namespace {

// A module's kind that adds nothing: it answers the library's name.
class PlainKind : public qel_CGuiInterfIlk {};

// A module's node with a type of its own, chained to the library's.
qel_CUtilRttiDesc g_DescOwnNode = {"OwnNode"};
// The cast tries its own descriptor first and passes anything else to the base class, which is how
// a derived type keeps all the answers of its parents. Without the last call, a cast to the node
// or component descriptor would fail.
class OwnNode : public qel_CGuiInterfNode {
 public:
  // Returns the descriptor's own pointer rather than an equal literal, because the name test also
  // compares addresses.
  const char* RttiTypeName() override { return g_DescOwnNode.m_TypeName; }
  void* RttiCast(const qel_CUtilRttiDesc* desc) override {
    if (desc == &g_DescOwnNode) return this;
    return qel_CGuiInterfNode::RttiCast(desc);
  }
};

// Each subject is asked for every entry here. A new descriptor must be added to this list, or an
// expected answer for it would never be looked up.
const qel_CUtilRttiDesc* const kDescs[] = {
    &qel_UtilRttiDesc_qel_CCompObj,       &qel_UtilRttiDesc_qel_CGuiInterfIlk,
    &qel_UtilRttiDesc_qel_CGuiInterfNode, &qel_UtilRttiDesc_qel_CGuiInterfProp,
    &qel_UtilRttiDesc_qel_CGuiInterfData, &qel_UtilRttiDesc_qel_CGuiInterfDataStr,
    &qel_UtilRttiDesc_qel_CGuiInterfDataSnk, &g_DescOwnNode,
};

// One object under test: how it answers each descriptor (those not listed
// answer null) and the name it gives.
struct Subject {
  const char* name;
  qel_CCompObj* obj;
  // The values are untyped addresses, so each must be converted to the class its descriptor names
  // before it becomes void*.
  std::map<const qel_CUtilRttiDesc*, void*> answers;
  const char* typeName;
  const qel_CUtilRttiDesc* nameDesc;  // whose m_TypeName must be returned
};

class GuiInterfRtti : public ::testing::Test {
 protected:
  GuiInterfRtti() {
    auto* comp = Hold(new qel_CCompObj);
    auto* ilk = Hold(new qel_CGuiInterfIlk);
    auto* plain = Hold(new PlainKind);
    auto* node = Hold(new qel_CGuiInterfNode);
    auto* own = Hold(new OwnNode);
    auto* prop = Hold(new qel_CGuiInterfProp);
    auto* data = Hold(new qel_CGuiInterfData);
    auto* str = Hold(new qel_CGuiInterfDataStr("text"));
    auto* snk = Hold(new qel_CGuiInterfDataSnk(nullptr));
    // Converts to the component base first and only then to void*. Turning a derived pointer
    // straight into void* would keep the derived address, which need not be that of its component
    // part.
    const auto C = [](qel_CCompObj* o) { return static_cast<void*>(o); };
    m_Subjects = {
        {"comp", comp, {{&qel_UtilRttiDesc_qel_CCompObj, C(comp)}},
         "qel_CCompObj", &qel_UtilRttiDesc_qel_CCompObj},
        {"ilk", ilk,
         {{&qel_UtilRttiDesc_qel_CCompObj, C(ilk)},
          {&qel_UtilRttiDesc_qel_CGuiInterfIlk, static_cast<qel_CGuiInterfIlk*>(ilk)}},
         "qel_CGuiInterfIlk", &qel_UtilRttiDesc_qel_CGuiInterfIlk},
        {"kind without override", plain,
         {{&qel_UtilRttiDesc_qel_CCompObj, C(plain)},
          {&qel_UtilRttiDesc_qel_CGuiInterfIlk,
           static_cast<qel_CGuiInterfIlk*>(plain)}},
         "qel_CGuiInterfIlk", &qel_UtilRttiDesc_qel_CGuiInterfIlk},
        {"node", node,
         {{&qel_UtilRttiDesc_qel_CCompObj, C(node)},
          {&qel_UtilRttiDesc_qel_CGuiInterfNode, node}},
         "qel_CGuiInterfNode", &qel_UtilRttiDesc_qel_CGuiInterfNode},
        {"module node", own,
         {{&qel_UtilRttiDesc_qel_CCompObj, C(own)},
          {&qel_UtilRttiDesc_qel_CGuiInterfNode,
           static_cast<qel_CGuiInterfNode*>(own)},
          {&g_DescOwnNode, own}},
         "OwnNode", &g_DescOwnNode},
        {"prop", prop,
         {{&qel_UtilRttiDesc_qel_CCompObj, C(prop)},
          {&qel_UtilRttiDesc_qel_CGuiInterfProp, prop}},
         "qel_CGuiInterfProp", &qel_UtilRttiDesc_qel_CGuiInterfProp},
        {"data", data,
         {{&qel_UtilRttiDesc_qel_CCompObj, C(data)},
          {&qel_UtilRttiDesc_qel_CGuiInterfData, data}},
         "qel_CGuiInterfData", &qel_UtilRttiDesc_qel_CGuiInterfData},
        {"data str", str,
         {{&qel_UtilRttiDesc_qel_CCompObj, C(str)},
          {&qel_UtilRttiDesc_qel_CGuiInterfData,
           static_cast<qel_CGuiInterfData*>(str)},
          {&qel_UtilRttiDesc_qel_CGuiInterfDataStr, str}},
         "qel_CGuiInterfDataStr", &qel_UtilRttiDesc_qel_CGuiInterfDataStr},
        {"data snk", snk,
         {{&qel_UtilRttiDesc_qel_CCompObj, C(snk)},
          {&qel_UtilRttiDesc_qel_CGuiInterfData,
           static_cast<qel_CGuiInterfData*>(snk)},
          {&qel_UtilRttiDesc_qel_CGuiInterfDataSnk, snk}},
         "qel_CGuiInterfDataSnk", &qel_UtilRttiDesc_qel_CGuiInterfDataSnk},
    };
  }

  // Puts the new object into a counted pointer that lives as long as the fixture, and returns it
  // with its static type, which the constructor needs to work out the expected base addresses. The
  // raw pointers in m_Subjects own nothing.
  template <class T>
  T* Hold(T* obj) {
    m_Held.emplace_back(obj);
    return obj;
  }

  std::vector<qel_CUtilPtr<qel_CCompObj>> m_Held;
  std::vector<Subject> m_Subjects;
};

TEST_F(GuiInterfRtti, CastFollowsTheClassChain) {
  for (const Subject& s : m_Subjects) {
    SCOPED_TRACE(s.name);
    ASSERT_NE(s.obj, nullptr);
    qel_CUtilRttiBase* base = s.obj;
    for (const qel_CUtilRttiDesc* desc : kDescs) {
      SCOPED_TRACE(desc->m_TypeName);
      const auto it = s.answers.find(desc);
      // A descriptor missing from the map must give null, so unrelated and more derived types are
      // checked too. The data str, for example, lists three answers, and the other five of the
      // eight descriptors must fail.
      void* expected = it != s.answers.end() ? it->second : nullptr;
      EXPECT_EQ(base->RttiCast(desc), expected);
    }
    EXPECT_EQ(base->RttiCast(nullptr), nullptr);
  }
}

TEST_F(GuiInterfRtti, CastAnswerConvertsBackToTheClass) {
  // Index 7 counts from zero through comp, ilk, plain, node, own, prop and data. A subject
  // inserted before this one would shift it.
  qel_CCompObj* obj = m_Subjects[7].obj;  // the data str
  // A static_cast from void* adjusts nothing, so it is valid only if the answer already points to
  // the class named by the descriptor.
  auto* str = static_cast<qel_CGuiInterfDataStr*>(
      obj->RttiCast(&qel_UtilRttiDesc_qel_CGuiInterfDataStr));
  ASSERT_NE(str, nullptr);
  // Reading the text back shows that the returned address is usable as the class, not merely
  // non-null.
  EXPECT_STREQ(str->GetText().GetChars(), "text");
  auto* data = static_cast<qel_CGuiInterfData*>(
      obj->RttiCast(&qel_UtilRttiDesc_qel_CGuiInterfData));
  EXPECT_EQ(data, static_cast<qel_CGuiInterfData*>(str));
}

TEST_F(GuiInterfRtti, TypeNamesAreTheDescriptorsStrings) {
  for (const Subject& s : m_Subjects) {
    SCOPED_TRACE(s.name);
    qel_CUtilRttiBase* base = s.obj;
    EXPECT_STREQ(base->RttiTypeName(), s.typeName);
    // Compares pointers, not characters: the name must be the very string held by the descriptor.
    // The kind without override must therefore return the string of the ilk descriptor.
    EXPECT_EQ(base->RttiTypeName(), s.nameDesc->m_TypeName);
  }
  const qel_CUtilRttiDesc* const libraryDescs[] = {
      &qel_UtilRttiDesc_qel_CCompObj,       &qel_UtilRttiDesc_qel_CGuiInterfIlk,
      &qel_UtilRttiDesc_qel_CGuiInterfNode, &qel_UtilRttiDesc_qel_CGuiInterfProp,
      &qel_UtilRttiDesc_qel_CGuiInterfData, &qel_UtilRttiDesc_qel_CGuiInterfDataStr,
      &qel_UtilRttiDesc_qel_CGuiInterfDataSnk};
  const char* const libraryNames[] = {
      "qel_CCompObj", "qel_CGuiInterfIlk", "qel_CGuiInterfNode",
      "qel_CGuiInterfProp", "qel_CGuiInterfData", "qel_CGuiInterfDataStr",
      "qel_CGuiInterfDataSnk"};
  // Both lists run in parallel and the bound is written out, so a new library type needs an entry
  // at the same place in each and a larger bound.
  for (std::size_t i = 0; i < 7; ++i)
    EXPECT_STREQ(libraryDescs[i]->m_TypeName, libraryNames[i]);
}

TEST_F(GuiInterfRtti, RttiBaseKnowsNothing) {
  qel_CUtilRttiBase bare;
  EXPECT_STREQ(bare.RttiTypeName(), "qel_CUtilRttiBase");
  // Two calls must return the same pointer, so the name cannot be a buffer made anew for each
  // call.
  EXPECT_EQ(bare.RttiTypeName(), bare.RttiTypeName());
  for (const qel_CUtilRttiDesc* desc : kDescs) EXPECT_EQ(bare.RttiCast(desc), nullptr);
  EXPECT_EQ(bare.RttiCast(nullptr), nullptr);
}

TEST_F(GuiInterfRtti, DependentIdentityDiffersFromTheComponentAddress) {
  // Positions 3 and 5 are the node and the prop. The loop copies the subjects, but their objects
  // stay owned by m_Held.
  for (const Subject& s : {m_Subjects[3], m_Subjects[5]}) {
    SCOPED_TRACE(s.name);
    // The node answers its own descriptor and takes the first branch; the prop answers null there
    // and takes the second. Each void* goes back to its exact class before the conversion to the
    // dependent base, so that the compiler can apply the right offset.
    qel_CGuiInterfDep* dep =
        s.obj->RttiCast(&qel_UtilRttiDesc_qel_CGuiInterfNode) != nullptr
            ? static_cast<qel_CGuiInterfDep*>(static_cast<qel_CGuiInterfNode*>(
                  s.obj->RttiCast(&qel_UtilRttiDesc_qel_CGuiInterfNode)))
            : static_cast<qel_CGuiInterfDep*>(static_cast<qel_CGuiInterfProp*>(
                  s.obj->RttiCast(&qel_UtilRttiDesc_qel_CGuiInterfProp)));
    // Going through void* compares the plain addresses of the two base subobjects.
    EXPECT_NE(static_cast<void*>(dep), static_cast<void*>(s.obj));
    // Both identities reach one watchable anchor.
    EXPECT_EQ(static_cast<qel_CUtilEyeBase*>(dep),
              static_cast<qel_CUtilEyeBase*>(s.obj));
  }
}

}  // namespace
