var gui__interf__node_8h =
[
    [ "qel_UtilRttiDesc_qel_CGuiInterfNode", "gui__interf__node_8h.html#a3bcc126d2597021a9470b630c5ca0f48", null ]
];