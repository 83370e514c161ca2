var classqel__CGuiTestingFixture =
[
    [ "~qel_CGuiTestingFixture", "classqel__CGuiTestingFixture.html#abc4e666c693ea22053ff0e2fb17822bf", null ],
    [ "Ok", "classqel__CGuiTestingFixture.html#a99699b3be140aff36e24e51bc313d4da", null ],
    [ "Heap", "classqel__CGuiTestingFixture.html#ad326f837d102121d19dcbe57cbe7275d", null ],
    [ "Env", "classqel__CGuiTestingFixture.html#aae9e31d49e3a47d0c032546247290d48", null ],
    [ "Tree", "classqel__CGuiTestingFixture.html#af39f64080d39009a5561942c6f0743b1", null ],
    [ "Ctrl", "classqel__CGuiTestingFixture.html#a4e6db0bd51a560646498fca69f2f6e94", null ],
    [ "EditParent", "classqel__CGuiTestingFixture.html#a49ea6b6cbf4d326a2c3107a2ae0fe167", null ],
    [ "PropParent", "classqel__CGuiTestingFixture.html#a13b59caf4be43090cb41b98b0a2a5b1e", null ],
    [ "Root", "classqel__CGuiTestingFixture.html#a33926775566723f8a5143346c9d18f93", null ],
    [ "AddIlk", "classqel__CGuiTestingFixture.html#a6443aa238e443e836ffbe81586df52c2", null ],
    [ "RemoveIlk", "classqel__CGuiTestingFixture.html#a3b9f74352cdf8f1d5d7382f00c5f345c", null ],
    [ "AddItem", "classqel__CGuiTestingFixture.html#a9cabd639a456455ec57421613c9930f8", null ],
    [ "AddProject", "classqel__CGuiTestingFixture.html#a986e1cd1c1792bab710abe2251c7a600", null ],
    [ "Clear", "classqel__CGuiTestingFixture.html#aeb65b6705b2031fdea44403f80877a5c", null ],
    [ "BoundItems", "classqel__CGuiTestingFixture.html#a95e5eaf5323d30bd6352a9da5c2d9b9f", null ],
    [ "LoadModule", "classqel__CGuiTestingFixture.html#a1fac65e69c0e308cb99ac251deee4a73", null ],
    [ "UnloadModule", "classqel__CGuiTestingFixture.html#ade36f53169521df4b8b2ec7e251ed1f4", null ],
    [ "ReloadModule", "classqel__CGuiTestingFixture.html#aae3a7084b43762b0e231e32924f9b5da", null ],
    [ "RunSelfTest", "classqel__CGuiTestingFixture.html#a6c7cf5c1f9a116bb27b10f0fc6591f83", null ]
];