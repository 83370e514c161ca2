# Help > Keyboard (F1) in the editor's own window: it lists the menus' keys
# with their menu paths and the keys handled beyond the menus; and every
# key of the menu bar and of the extra table is in the README's Keys table,
# with the command's name, so the README cannot drift from the menus. Keys
# go through the display server, so it runs on an X server of its own.
qel_add_editor_test(editor_keys_test OWN_DISPLAY)
target_compile_definitions(editor_keys_test PRIVATE
  QEL_EDITOR_README="${PROJECT_SOURCE_DIR}/examples/editor/README.md")
