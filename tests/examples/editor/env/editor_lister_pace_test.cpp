// The listing's pace on a real window: the control is held back from
// painting while a folder fills by small shares, paints again once the
// share since its last walk is reached, at once on the user's input, and
// is never left held when the slices end.
#include <gtest/gtest.h>

#include <wx/event.h>
#include <wx/frame.h>
#include <wx/window.h>

#include <memory>

#include "env/editor_lister_pace.h"
#include "support/test_wxapp.h"

namespace {

class EditorListerPace : public testing::Test {
 protected:
  void SetUp() override { m_Window = new wxWindow(qel_TestFrame(), wxID_ANY); }
  void TearDown() override { m_Window->Destroy(); }

  void Slice(qel_CEditorListerPace& pace, size_t inserted, bool more = true) {
    pace.Begin();
    pace.End(more, inserted);
  }

  wxWindow* m_Window = nullptr;
};

TEST_F(EditorListerPace, HoldsBackPaintingBySharesAndPaintsAgain) {
  qel_CEditorListerPace pace(m_Window);
  Slice(pace, 1000);  // a first slice: no walk measured yet
  EXPECT_FALSE(m_Window->IsFrozen());
  // Small slices after a walk: held until they make a share of what is in,
  // then released for one walk, then held again.
  bool held = false;
  bool released = false;
  for (int i = 0; i < 40 && !(held && released); ++i) {
    Slice(pace, 10);
    if (m_Window->IsFrozen())
      held = true;
    else if (held)
      released = true;
  }
  EXPECT_TRUE(held);
  EXPECT_TRUE(released);
  // The last slice never leaves it held.
  Slice(pace, 10);
  Slice(pace, 10, false);
  EXPECT_FALSE(m_Window->IsFrozen());
}

TEST_F(EditorListerPace, InputPaintsAtOnceAndTheEndNeverLeavesItHeld) {
  const auto hold = [&](qel_CEditorListerPace& pace) {
    Slice(pace, 1000);
    for (int i = 0; i < 10 && !m_Window->IsFrozen(); ++i) Slice(pace, 1);
    return m_Window->IsFrozen();
  };
  {
    qel_CEditorListerPace pace(m_Window);
    ASSERT_TRUE(hold(pace));
    // A click on the control: it paints now, and between the slices that
    // follow it.
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.SetEventObject(m_Window);
    m_Window->GetEventHandler()->ProcessEvent(click);
    EXPECT_FALSE(m_Window->IsFrozen());
    Slice(pace, 1);
    EXPECT_FALSE(m_Window->IsFrozen());
  }
  {
    qel_CEditorListerPace pace(m_Window);
    wxMilliSleep(600);  // past the hold after the click above
    ASSERT_TRUE(hold(pace));
    pace.Stop();
    EXPECT_FALSE(m_Window->IsFrozen());
  }
  {
    auto pace = std::make_unique<qel_CEditorListerPace>(m_Window);
    ASSERT_TRUE(hold(*pace));
    pace.reset();  // ended while held
    EXPECT_FALSE(m_Window->IsFrozen());
  }
}

}  // namespace
