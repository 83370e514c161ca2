# Documents with lines longer than the text view's limit: shown at once in
# rows, read-only, every byte kept; the limit's edge. Drives the editor's
# own frame, so it needs a display or Xvfb.
qel_add_editor_test(editor_long_lines_test)
