var comp__obj_8h =
[
    [ "qel_UtilRttiDesc_qel_CCompObj", "comp__obj_8h.html#ac02f346661d1ef5b20616278d598abc9", null ]
];