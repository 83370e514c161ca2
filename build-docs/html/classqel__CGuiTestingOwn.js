var classqel__CGuiTestingOwn =
[
    [ "qel_CGuiTestingOwn", "classqel__CGuiTestingOwn.html#ae1d73cfc1e3adefe6d960fd41ff27c69", null ],
    [ "GetPath", "classqel__CGuiTestingOwn.html#accb8ce270bed4ec65d30909e180b56b8", null ],
    [ "Modifications", "classqel__CGuiTestingOwn.html#ab2bae557eb7f6c1e54df30a7c10d43e9", null ],
    [ "Saves", "classqel__CGuiTestingOwn.html#a3f02c382d1d9e19da68df85118a19aa9", null ],
    [ "MarkSaved", "classqel__CGuiTestingOwn.html#a0fe01326ef86abc857efe7a8e4be542d", null ],
    [ "AllowModify", "classqel__CGuiTestingOwn.html#a37c379bfa67b9babfdceebdcfc9abf2c", null ],
    [ "OwnWantModify", "classqel__CGuiTestingOwn.html#a002f6a66aae9e33359af125c206d60ea", null ],
    [ "OwnModified", "classqel__CGuiTestingOwn.html#af2177bb35b17fa13d43c82ef335a9ca3", null ],
    [ "OwnMakeDirty", "classqel__CGuiTestingOwn.html#a938fa578ff8b9749aa75812a8d2e386e", null ],
    [ "OwnIsDirty", "classqel__CGuiTestingOwn.html#a66ae0ec252027626af7d0069b7374c5f", null ],
    [ "OwnSave", "classqel__CGuiTestingOwn.html#a11823943b6c2968fa7bc0f2c0d35cd87", null ],
    [ "OwnGetDepIlk", "classqel__CGuiTestingOwn.html#a1daacd5c6c50c6f8be0cc8822028d7ae", null ],
    [ "OwnGetDepLabel", "classqel__CGuiTestingOwn.html#abf17780229d0f18e3a2accbbff9e984a", null ]
];