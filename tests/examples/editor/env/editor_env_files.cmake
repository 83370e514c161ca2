# The sample editor never loses, misplaces or silently changes a user's
# files: hostile files and names on scratch projects, through the editor's
# own frame, environment and kinds (the modules the build puts beside the
# editor). Needs a display or Xvfb.
qel_add_editor_test(editor_env_files_test)
