// qel_CEditorListerPace: how long each slice of a listing runs, and when
// the tree control may lay out and paint between two slices.
//
// Between two slices the tree control lays out and paints every item it
// holds (a walk whose cost grows with the items) and measures the new
// ones. Were it done after every slice, an entry would cost more the
// larger the folder grows. So the walk is held back (the control is
// frozen) until the slices since the last one have inserted a fixed share
// (kGrowth) of the entries inserted so far: walks then come at a geometric
// pace, their total cost is a fixed cost per entry at any size, and an
// entry costs the same at 300,000 items as at 20,000. The control still
// paints at least every kMaxHeld of inserting, so the user sees it fill.
// A slice lasts kGapRatio times the last gap in which the control painted,
// within kSlice and kMaxSlice, so that a click waits at most a slice and a
// walk. Any input the control receives (a click, a key, the wheel, its
// scroll bar, the focus) lets it paint at once, and for a while after.
//
// Threading: GUI thread only. The control is borrowed and must outlive
// the pace; the pace never leaves it frozen once the slices end (End with
// `more` false, Stop, or the pace's end).
#ifndef QEL_EXAMPLES_EDITOR_ENV_EDITOR_LISTER_PACE_H
#define QEL_EXAMPLES_EDITOR_ENV_EDITOR_LISTER_PACE_H

#include <chrono>
#include <cstddef>

class wxEvent;
class wxWindow;

class qel_CEditorListerPace {
 public:
  using Clock = std::chrono::steady_clock;

  explicit qel_CEditorListerPace(wxWindow* ctrl);
  ~qel_CEditorListerPace();
  qel_CEditorListerPace(const qel_CEditorListerPace&) = delete;
  qel_CEditorListerPace& operator=(const qel_CEditorListerPace&) = delete;

  // A slice starts now; it may run until the time returned.
  Clock::time_point Begin();
  // The slice begun last ended having inserted `inserted` entries;
  // `more`: another slice follows.
  void End(bool more, size_t inserted);
  // No slice follows: the control paints again, and the next slice starts
  // afresh.
  void Stop() { End(false, 0); }

 private:
  void Freeze(bool on);
  void OnInput(wxEvent& event);

  wxWindow* m_Ctrl;
  bool m_Frozen = false;
  Clock::time_point m_SliceStart;
  // When the last slice ended; unset while no slice follows.
  Clock::time_point m_SliceEnd;
  // The last gap between slices in which the control laid out and
  // painted; how long slices have inserted since it, and how many entries;
  // the entries inserted since the first slice.
  Clock::duration m_Walk{};
  Clock::duration m_Since{};
  size_t m_SinceEntries = 0;
  size_t m_Entries = 0;
  Clock::time_point m_Input;  // the control's last input
};

#endif
