#include "env/editor_lister_pace.h"

#include <wx/event.h>
#include <wx/window.h>

#include <algorithm>

namespace {

using Clock = qel_CEditorListerPace::Clock;

const Clock::duration kSlice = std::chrono::milliseconds(8);
const Clock::duration kMaxSlice = std::chrono::milliseconds(50);
const int kGapRatio = 4;
// A slice and the walk after it together stay within this, so that an
// event waits less than it.
const Clock::duration kAnswer = std::chrono::milliseconds(100);
// The control walks its items again once the entries inserted since its
// last walk are this share of all those inserted.
const double kGrowth = 0.04;
// It paints at least after this much inserting.
const Clock::duration kMaxHeld = std::chrono::milliseconds(150);
// After input the control paints between every two slices this long.
const Clock::duration kInputHold = std::chrono::milliseconds(500);

const wxEventType kInputs[] = {
    wxEVT_LEFT_DOWN,         wxEVT_RIGHT_DOWN,          wxEVT_MIDDLE_DOWN,
    wxEVT_LEFT_DCLICK,       wxEVT_MOUSEWHEEL,          wxEVT_KEY_DOWN,
    wxEVT_SCROLLWIN_TOP,     wxEVT_SCROLLWIN_BOTTOM,    wxEVT_SCROLLWIN_LINEUP,
    wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP,   wxEVT_SCROLLWIN_PAGEDOWN,
    wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE, wxEVT_SET_FOCUS,
};

}  // namespace

qel_CEditorListerPace::qel_CEditorListerPace(wxWindow* ctrl) : m_Ctrl(ctrl) {
  for (const wxEventType type : kInputs)
    m_Ctrl->Bind(wxEventTypeTag<wxEvent>(type), &qel_CEditorListerPace::OnInput, this);
}

qel_CEditorListerPace::~qel_CEditorListerPace() {
  Freeze(false);
  for (const wxEventType type : kInputs)
    m_Ctrl->Unbind(wxEventTypeTag<wxEvent>(type), &qel_CEditorListerPace::OnInput, this);
}

Clock::time_point qel_CEditorListerPace::Begin() {
  const Clock::time_point now = Clock::now();
  Clock::duration slice = kSlice;
  if (m_SliceEnd != Clock::time_point()) {
    // The gap after an unfrozen slice held the control's walk.
    if (!m_Frozen) {
      m_Walk = now - m_SliceEnd;
      m_Since = Clock::duration::zero();
      m_SinceEntries = 0;
    }
    slice = std::min({kMaxSlice, m_Walk * kGapRatio, kAnswer - std::min(kAnswer, m_Walk)});
    slice = std::max(kSlice, slice);
  }
  m_SliceStart = now;
  return now + slice;
}

void qel_CEditorListerPace::End(bool more, size_t inserted) {
  const Clock::time_point now = Clock::now();
  if (!more) {
    Freeze(false);
    m_SliceEnd = Clock::time_point();
    m_Walk = m_Since = Clock::duration::zero();
    m_SinceEntries = m_Entries = 0;
    return;
  }
  if (m_SliceStart != Clock::time_point()) m_Since += now - m_SliceStart;
  m_SinceEntries += inserted;
  m_Entries += inserted;
  m_SliceEnd = now;
  const bool quiet = m_Input == Clock::time_point() || now - m_Input > kInputHold;
  const bool held = static_cast<double>(m_SinceEntries) < kGrowth * static_cast<double>(m_Entries);
  Freeze(quiet && held && m_Since < kMaxHeld);
}

void qel_CEditorListerPace::Freeze(bool on) {
  if (on == m_Frozen) return;
  m_Frozen = on;
  if (on)
    m_Ctrl->Freeze();
  else
    m_Ctrl->Thaw();
}

void qel_CEditorListerPace::OnInput(wxEvent& event) {
  m_Input = Clock::now();
  Freeze(false);
  event.Skip();
}
