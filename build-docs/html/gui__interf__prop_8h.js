var gui__interf__prop_8h =
[
    [ "qel_UtilRttiDesc_qel_CGuiInterfProp", "gui__interf__prop_8h.html#a060f3f6f5ef29a900bc798c1a5593902", null ]
];