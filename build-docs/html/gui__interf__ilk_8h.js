var gui__interf__ilk_8h =
[
    [ "qel_UtilRttiDesc_qel_CGuiInterfIlk", "gui__interf__ilk_8h.html#a5ce0ada5b596c7666f3b3f98d9bb9735", null ]
];