var gui__interf__dllinit_8h =
[
    [ "qel_GuiInterfWxDllInit", "gui__interf__dllinit_8h.html#a2f84726d5eb5dcc9aa4224fb1284f706", null ]
];