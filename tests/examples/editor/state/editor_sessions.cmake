# Sessions: the window, panes, expanded folders, selected document and
# open tabs of a project restored on its next start, File > Recent
# projects (driven by keys), and damaged or hostile session files ignored;
# everything in the test's own state folder, nothing in the project.
# Keys go through the display server, so it runs on an X server of its own.
qel_add_editor_test(editor_sessions_test OWN_DISPLAY)
