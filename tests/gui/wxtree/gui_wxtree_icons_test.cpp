// The shipped facade's icons on a real, painted wxTreeCtrl while the
// application changes the control's images, before and after the facade
// registers its icons: the facade never hands the control an index its
// images lack, nor one of the application's images.
#include <gtest/gtest.h>
#include <wx/bmpbndl.h>
#include <wx/debug.h>
#include <wx/frame.h>
#include <wx/imaglist.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

#include <functional>
#include <string>
#include <vector>

#include "gui/wxtree/gui_wxtree_facade.h"

namespace {

std::vector<std::string> g_WxAsserts;

void RecordWxAssert(const wxString& file, int line, const wxString&,
                    const wxString& cond, const wxString& msg) {
  g_WxAsserts.push_back(file.ToStdString() + ":" + std::to_string(line) +
                        " " + cond.ToStdString() + " " + msg.ToStdString());
}

wxBitmap Solid(int size, const wxColour& colour) {
  wxImage image(size, size);
  image.SetRGB(wxRect(0, 0, size, size), colour.Red(), colour.Green(),
               colour.Blue());
  return wxBitmap(image);
}

// What the application does to the control's images.
using AppStep = std::function<void(wxTreeCtrl*)>;

void Bundles(wxTreeCtrl* ctrl, int count) {
  wxVector<wxBitmapBundle> images;
  for (int i = 0; i < count; ++i)
    images.push_back(wxBitmapBundle(Solid(16, *wxRED)));
  ctrl->SetImages(images);
}

void OwnList(wxTreeCtrl* ctrl, int count) {
  auto* list = new wxImageList(16, 16, true, 1);
  for (int i = 0; i < count; ++i) list->Add(Solid(16, *wxGREEN));
  ctrl->AssignImageList(list);
}

// A shown frame (so that the control paints) with a control of two items,
// the facade over it, and every toolkit assertion recorded.
class WxTreeIconsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_WxAsserts.clear();
    m_OldHandler = wxSetAssertHandler(RecordWxAssert);
    m_Frame = new wxFrame(nullptr, wxID_ANY, "icons", wxDefaultPosition,
                          wxSize(300, 200));
    m_Ctrl = new wxTreeCtrl(m_Frame, wxID_ANY);
    m_Frame->Show();
    const wxTreeItemId root = m_Ctrl->AddRoot("root");
    m_X = m_Ctrl->AppendItem(root, "x");
    m_Y = m_Ctrl->AppendItem(root, "y");
    m_Ctrl->Expand(root);
    m_Ctrl->SelectItem(m_X);
    m_Tree.Attach(m_Ctrl);
  }
  void TearDown() override {
    m_Tree.Detach();
    m_Frame->Destroy();
    wxSetAssertHandler(m_OldHandler);
    for (const std::string& report : g_WxAsserts)
      ADD_FAILURE() << "the control asserted: " << report;
  }

  // Lays out and paints the control now, the way the event loop would.
  void Paint() {
    m_Ctrl->Refresh();
    m_Ctrl->Update();
    wxYield();
  }

  // Every image index an item holds is one the control's images have.
  void ExpectIndicesInRange(const wxTreeItemId& item) {
    for (int which = 0; which < wxTreeItemIcon_Max; ++which) {
      const int idx = m_Ctrl->GetItemImage(item, wxTreeItemIcon(which));
      EXPECT_LT(idx, m_Ctrl->GetImageCount()) << "icon kind " << which;
    }
  }

  wxAssertHandler_t m_OldHandler = nullptr;
  wxFrame* m_Frame = nullptr;
  wxTreeCtrl* m_Ctrl = nullptr;
  wxTreeItemId m_X, m_Y;
  qel_CGuiWxTree m_Tree;
};

TEST_F(WxTreeIconsTest, ApplicationImagesBeforeOrAfterTheFacadesIcons) {
  const struct {
    const char* name;
    AppStep before;  // before the facade registers its icons
    AppStep after;   // after it registered them and set an item's icons
  } kCases[] = {
      {"nothing", nullptr, nullptr},
      {"bundles first", [](wxTreeCtrl* c) { Bundles(c, 1); }, nullptr},
      {"no images first", [](wxTreeCtrl* c) { c->SetImageList(nullptr); },
       nullptr},
      {"own list first", [](wxTreeCtrl* c) { OwnList(c, 1); }, nullptr},
      {"bundles after", nullptr, [](wxTreeCtrl* c) { Bundles(c, 3); }},
      {"no images after", nullptr,
       [](wxTreeCtrl* c) { c->SetImageList(nullptr); }},
      {"own list after", nullptr, [](wxTreeCtrl* c) { OwnList(c, 1); }},
      {"bundles first and after", [](wxTreeCtrl* c) { Bundles(c, 1); },
       [](wxTreeCtrl* c) { Bundles(c, 2); }},
      {"own list first, bundles after", [](wxTreeCtrl* c) { OwnList(c, 4); },
       [](wxTreeCtrl* c) { Bundles(c, 2); }},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    if (c.before) c.before(m_Ctrl);
    Paint();

    EXPECT_EQ(m_Tree.AddIcon("a", Solid(16, *wxBLUE)), 0);
    EXPECT_EQ(m_Tree.AddIcon("b", Solid(16, *wxBLACK)), 1);
    EXPECT_EQ(m_Ctrl->GetImageCount(), 2) << "the facade's images only";
    m_Tree.TreeSetItemIcon(m_X, "b", "a");
    EXPECT_EQ(m_Ctrl->GetItemImage(m_X, wxTreeItemIcon_Normal), 1);
    EXPECT_EQ(m_Ctrl->GetItemImage(m_X, wxTreeItemIcon_Selected), 0);
    Paint();
    if (!c.after) continue;

    // The application took the control's images: no index of the facade's
    // reaches the control, none of the application's images is named.
    c.after(m_Ctrl);
    Paint();
    EXPECT_EQ(m_Tree.GetIconIdx("b"), -1);
    m_Tree.TreeSetItemIcon(m_Y, "b", "a");
    EXPECT_EQ(m_Ctrl->GetItemImage(m_Y, wxTreeItemIcon_Normal), -1);
    EXPECT_EQ(m_Ctrl->GetItemImage(m_Y, wxTreeItemIcon_Selected), -1);
    ExpectIndicesInRange(m_Y);
    Paint();

    // Registering again gives the control the facade's icons back, every
    // name at its index.
    EXPECT_EQ(m_Tree.AddIcon("c", Solid(16, *wxWHITE)), 2);
    EXPECT_EQ(m_Ctrl->GetImageCount(), 3);
    EXPECT_EQ(m_Tree.GetIconIdx("b"), 1);
    m_Tree.TreeSetItemIcon(m_Y, "c", "b");
    EXPECT_EQ(m_Ctrl->GetItemImage(m_Y, wxTreeItemIcon_Normal), 2);
    EXPECT_EQ(m_Ctrl->GetItemImage(m_Y, wxTreeItemIcon_Selected), 1);
    ExpectIndicesInRange(m_X);
    ExpectIndicesInRange(m_Y);
    Paint();
  }
}

// The list the control shows is the facade's own: its bitmaps are the
// registered ones, a replaced name replaces its bitmap in place.
TEST_F(WxTreeIconsTest, TheControlShowsTheRegisteredBitmaps) {
  Bundles(m_Ctrl, 2);
  ASSERT_EQ(m_Tree.AddIcon("a", Solid(16, *wxBLUE)), 0);
  ASSERT_EQ(m_Tree.AddIcon("b", Solid(16, *wxRED)), 1);
  ASSERT_EQ(m_Tree.AddIcon("a", Solid(16, *wxGREEN)), 0);
  wxImageList* list = m_Ctrl->GetImageList();
  ASSERT_NE(list, nullptr);
  const wxImage a = list->GetBitmap(0).ConvertToImage();
  const wxImage b = list->GetBitmap(1).ConvertToImage();
  EXPECT_EQ(wxColour(a.GetRed(8, 8), a.GetGreen(8, 8), a.GetBlue(8, 8)),
            *wxGREEN);
  EXPECT_EQ(wxColour(b.GetRed(8, 8), b.GetGreen(8, 8), b.GetBlue(8, 8)),
            *wxRED);
}

}  // namespace
