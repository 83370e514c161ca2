# The text view's find engine on a real styled text control and rows view:
# the match each search selects, replace all, go to line. It needs a
# display or Xvfb (no input is sent).
qel_add_editor_test(editor_text_find_test)
