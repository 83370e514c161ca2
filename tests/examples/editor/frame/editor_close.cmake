# The sample editor's close question: every way of dropping unsaved
# documents asks it, only Save and Discard go on, a failed save cancels;
# the dialog is driven with keys and clicks through the display server, so
# it runs on an X server of its own, where no other test takes its input.
qel_add_editor_test(editor_close_test OWN_DISPLAY)
