var gui__interf__module_8h =
[
    [ "QEL_GUI_INTERF_IFACE_MAJOR", "gui__interf__module_8h.html#aefd021953d269ae289f9042e6a81df62", null ],
    [ "QEL_GUI_INTERF_IFACE_MINOR", "gui__interf__module_8h.html#a98b5503e064c8ad1a5f82ee7c27c8da2", null ],
    [ "QEL_GUI_INTERF_MODULE_ABI", "gui__interf__module_8h.html#a5f1e8bcad3da19ff2bfb6409150c002f", null ],
    [ "QEL_GUI_INTERF_MODULE_ENTRY_NAME", "gui__interf__module_8h.html#a84a47c8b1056922f382c79017d98a909", null ],
    [ "QEL_GUI_INTERF_MODULE_STAMP_NAME", "gui__interf__module_8h.html#ae357285f29cc5acc14b4d3710fb83c1e", null ],
    [ "QEL_GUI_INTERF_MODULE_PREFIX", "gui__interf__module_8h.html#a84ffc5ee3c977faa55ad8832940f07ab", null ],
    [ "QEL_GUI_INTERF_MODULE_STAMP_MAGIC", "gui__interf__module_8h.html#ae51c085a9f8e7ea793dffb9d552eee5f", null ],
    [ "QEL_GUI_INTERF_MODULE_INFO_SIZE_1", "gui__interf__module_8h.html#a026dd3446a0330e6004360e184b4b6f2", null ],
    [ "QEL_GUI_INTERF_MODULE_EXPORT", "gui__interf__module_8h.html#a9ca43404562d26beaad4a916b5d3cfa0", null ],
    [ "QEL_GUI_INTERF_MODULE", "gui__interf__module_8h.html#a291065ecf75c5a0dc02021e32083bd53", null ],
    [ "QEL_GUI_INTERF_MODULE_PRECEDENCE", "gui__interf__module_8h.html#a2cc6226f3e874cd68f712227fdda1e06", null ],
    [ "qel_GuiInterfModuleAddIlksFunc", "gui__interf__module_8h.html#ae6d47df8ad9fb0fd756a172c7758114e", null ],
    [ "qel_GuiInterfModuleEntryFunc", "gui__interf__module_8h.html#addf94652dc36a697f8036463d6a5fb8d", null ],
    [ "qel_EGuiInterfPrecedence", "gui__interf__module_8h.html#a59fcc2d854b4378794a2d53e623433a4", [
      [ "qel_kGuiInterfPrecedenceSpecific", "gui__interf__module_8h.html#a59fcc2d854b4378794a2d53e623433a4a61d9b544967a088abb74e7f53075c95c", null ],
      [ "qel_kGuiInterfPrecedenceGeneral", "gui__interf__module_8h.html#a59fcc2d854b4378794a2d53e623433a4adc84bf501b4109ee586a69e9d6820ac1", null ],
      [ "qel_kGuiInterfPrecedenceFallback", "gui__interf__module_8h.html#a59fcc2d854b4378794a2d53e623433a4a3530198151dc2a6ef1dca34362f00885", null ]
    ] ],
    [ "qel_GuiInterfModulePrecedenceOf", "gui__interf__module_8h.html#a86f96b00c1969f17bccd4c5dc5b32ef3", null ],
    [ "qel_GuiInterfPrecedenceName", "gui__interf__module_8h.html#a8439b20bf0ef3a4efe69bfaed6966d71", null ],
    [ "qel_GuiInterfModuleCopyError", "gui__interf__module_8h.html#ac90802dc3f438d4a336e44c1110afd6e", null ],
    [ "qel_GuiInterfModuleRunAddIlks", "gui__interf__module_8h.html#af46f57c687a7c8f171cb812404bccc58", null ]
];