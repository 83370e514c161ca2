// qel_CGuiTestingWx: a real, initialised wxWidgets application for tests,
// with one hidden top-level frame for their windows.
//
// Under GTK it needs a display: run the tests under a desktop session or
// Xvfb (xvfb-run -a). One per process: create it in main() before the tests
// run (or let qel_CGuiTestingFixture start one on first use, which then
// lasts until the process exits).
//
// A failed wxWidgets assertion (wxASSERT, wxFAIL_MSG, ...) is written to
// standard error and the program goes on, where the toolkit would open a
// dialog that nobody answers in a test run; a test that expects one installs
// its own handler with wxSetAssertHandler.
//
// Like the sample editor, it registers every image handler of the toolkit
// (wxInitAllImageHandlers) when it starts, so a view that decodes PNG or
// JPEG bytes with wxImage behaves as in the editor.
//
// Threading: the thread that created it, which becomes the GUI thread.
#ifndef QEL_GUI_TESTING_GUI_TESTING_WX_H
#define QEL_GUI_TESTING_GUI_TESTING_WX_H

class wxFrame;

class qel_CGuiTestingWx {
 public:
  // Starts wxWidgets with the program's arguments; Ok() tells whether it
  // could (false without a display). A second one while one runs only
  // shares it.
  qel_CGuiTestingWx(int& argc, char** argv);
  // Destroys the frame, lets wxWidgets delete what it had pending, and
  // cleans wxWidgets up (only the one that started it).
  ~qel_CGuiTestingWx();
  qel_CGuiTestingWx(const qel_CGuiTestingWx&) = delete;
  qel_CGuiTestingWx& operator=(const qel_CGuiTestingWx&) = delete;

  // Whether wxWidgets runs (there is a display).
  bool Ok() const { return Frame() != nullptr; }

  // The hidden frame of the running application; null when none runs.
  static wxFrame* Frame();
  // Starts an application that lasts until the process exits, unless one
  // runs already. False when wxWidgets cannot start.
  static bool Ensure();
  // Handles pending events and idle work (deferred window deletions).
  static void Flush();
  // Registers the toolkit's image handlers unless they are (no display
  // needed); the application does it when it starts.
  static void InitImageHandlers();

 private:
  bool m_Started = false;
};

#endif
