var gui__interf__data_8h =
[
    [ "qel_UtilRttiDesc_qel_CGuiInterfData", "gui__interf__data_8h.html#a48969fa01625990814edc105c4218e62", null ],
    [ "qel_UtilRttiDesc_qel_CGuiInterfDataStr", "gui__interf__data_8h.html#ad385db80da15c954f005dd3e2d950f82", null ],
    [ "qel_UtilRttiDesc_qel_CGuiInterfDataSnk", "gui__interf__data_8h.html#aae6d9b2d1af790e0667d3544f2ba4ff7", null ]
];