# The sample editor's environment confines every project path to the
# project folder: look-ups, lists, reads, writes and renames on a scratch
# project with links that stay inside, lead out, dangle and loop. Drives the
# editor's own frame, so it needs a display or Xvfb.
qel_add_test(editor_env_paths_test GUI LIBS qel_editor_core)
