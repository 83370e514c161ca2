var classqel__CUtilEye =
[
    [ "qel_CUtilEye", "classqel__CUtilEye.html#a9c9f20e80f4bbc5c2fe16b04729a861f", null ],
    [ "qel_CUtilEye", "classqel__CUtilEye.html#abebf88f29b704992fd47f8a0501ebe30", null ],
    [ "operator=", "classqel__CUtilEye.html#ac379479419b85ef9210e1ecf31c9a7f6", null ],
    [ "operator=", "classqel__CUtilEye.html#a54a4c6bb8b745312b9410e2768d42b57", null ],
    [ "operator T*", "classqel__CUtilEye.html#a6d8982b235e82a37bdee11a1349f43e4", null ],
    [ "operator->", "classqel__CUtilEye.html#a4ae10610d48214567551869014478314", null ],
    [ "EyeRefNotifDisconnect", "classqel__CUtilEye.html#a1f4cc566af1984cf9b81f813d053f255", null ]
];