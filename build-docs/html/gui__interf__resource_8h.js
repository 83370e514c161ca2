var gui__interf__resource_8h =
[
    [ "QEL_GUI_INTERF_RESOURCE_TABLE_ATTR", "gui__interf__resource_8h.html#a95bdfc3873a59b206490eb9e131cfea3", null ],
    [ "qel_GuiInterfResourceCnt", "gui__interf__resource_8h.html#a98b8de303fde5a0d8cebb28fb463b83a", null ],
    [ "qel_GuiInterfResourceAt", "gui__interf__resource_8h.html#abf36038d0231c6bb47574567f3db9b2b", null ],
    [ "qel_GuiInterfResourceFind", "gui__interf__resource_8h.html#ae57a1dd3b6b5506dbdd19c56a411b511", null ],
    [ "qel_GuiInterfDataUriOf", "gui__interf__resource_8h.html#a61934f22d9242a9ae190cfb439bc6b3b", null ],
    [ "qel_GuiInterfIsDataUri", "gui__interf__resource_8h.html#acd78ad4b6222170ca18c6237c01e6cc9", null ],
    [ "qel_GuiInterfBytesOfDataUri", "gui__interf__resource_8h.html#ad46c2f1d9058bfa4f983648f9f4e4039", null ],
    [ "qel_GuiInterfRegisterIconResource", "gui__interf__resource_8h.html#ad96a96f4454534af2e3cf47e686228c3", null ],
    [ "qel_GuiInterfModuleResources", "gui__interf__resource_8h.html#ae75da52795f04965b4a70863a898ef4d", null ]
];