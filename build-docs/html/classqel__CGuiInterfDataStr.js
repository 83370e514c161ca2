var classqel__CGuiInterfDataStr =
[
    [ "qel_CGuiInterfDataStr", "classqel__CGuiInterfDataStr.html#a5ed7a61e69ca3ff3d2358bc4df636812", null ],
    [ "qel_CGuiInterfDataStr", "classqel__CGuiInterfDataStr.html#a9bd6f7285b98ae2f52ec75ea4584b636", null ],
    [ "operator=", "classqel__CGuiInterfDataStr.html#a32f8c48ee001363f728a16bf7cbe0a15", null ],
    [ "GetText", "classqel__CGuiInterfDataStr.html#ae0ab355d9950f73370d6ec46cfc13385", null ],
    [ "RttiTypeName", "classqel__CGuiInterfDataStr.html#a47fc8adc838decf3e9209df5be582fa0", null ],
    [ "RttiCast", "classqel__CGuiInterfDataStr.html#add054794777ceb87a42225b54c37ba6e", null ]
];