// The refresh of wxWidgets' class registry that an editor may call after
// loading modules: any number of times, keeping no state, and leaving every
// class the registry knew findable and creatable.
#include <gtest/gtest.h>
#include <wx/object.h>
#include <wx/treectrl.h>

#include "gui/interf/gui_interf_dllinit.h"
#include "support/test_heap.h"

namespace {

TEST(GuiInterfDllInit, RefreshMayRepeatAndKeepsTheRegistry) {
  const wxClassInfo* const known[] = {wxClassInfo::FindClass("wxTreeCtrl"),
                                      wxClassInfo::FindClass("wxEvtHandler")};
  for (const wxClassInfo* info : known) ASSERT_NE(info, nullptr);
  qel_CTestHeap heap;
  heap.Record();
  for (int i = 0; i < 3; ++i) qel_GuiInterfWxDllInit();
  EXPECT_TRUE(heap.Calls().empty());  // nothing kept on the engine's heap
  EXPECT_EQ(wxClassInfo::FindClass("wxTreeCtrl"), known[0]);
  EXPECT_EQ(wxClassInfo::FindClass("wxEvtHandler"), known[1]);
  EXPECT_TRUE(known[0]->IsKindOf(CLASSINFO(wxControl)));
  wxObject* made = wxCreateDynamicObject("wxEvtHandler");
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsKindOf(CLASSINFO(wxEvtHandler)));
  delete made;
}

}  // namespace
