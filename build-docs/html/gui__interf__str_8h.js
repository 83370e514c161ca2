var gui__interf__str_8h =
[
    [ "qel_GuiInterfWxStrOfEngChars", "gui__interf__str_8h.html#acedfb687f5cab32570e5a0d2c7adbf41", null ],
    [ "qel_GuiInterfWxStrOfEngStr", "gui__interf__str_8h.html#afb10a59949890bfeff6a97d0a1c6c4f1", null ],
    [ "qel_GuiInterfWxStrOfEngStrBuf", "gui__interf__str_8h.html#a9c9db9d9754495f07a9b5d2b9318d3ff", null ],
    [ "qel_GuiInterfEngStrOfWxStr", "gui__interf__str_8h.html#a62105eb04ee7d837c76bfbab02688bb9", null ]
];