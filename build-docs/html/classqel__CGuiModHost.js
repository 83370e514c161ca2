var classqel__CGuiModHost =
[
    [ "qel_CGuiModHost", "classqel__CGuiModHost.html#aa17fe726bf4454bdf209e265d5a278a1", null ],
    [ "~qel_CGuiModHost", "classqel__CGuiModHost.html#a598143a3837fcd88dcaf5e8f846e6d9d", null ],
    [ "SetClient", "classqel__CGuiModHost.html#a50a1224baa706183891b4f59854274cb", null ],
    [ "SetLoadFromCopy", "classqel__CGuiModHost.html#a1b58b8f242ba69e787ef5996fced4af7", null ],
    [ "ModHostLoadFolder", "classqel__CGuiModHost.html#a361550f1ccbdcb49b86f609147c67d26", null ],
    [ "ModHostLoadFile", "classqel__CGuiModHost.html#aae42a6784fdde3d1610adac451b1d1be", null ],
    [ "ModHostLoadOver", "classqel__CGuiModHost.html#af03e11a6ad62718ebf6218fe955f8a45", null ],
    [ "ModHostUnload", "classqel__CGuiModHost.html#a0bc8ee395a8e81ec9211b7318f62e34a", null ],
    [ "ModHostReload", "classqel__CGuiModHost.html#a082f46c4fa2cb05d93b10cf30f3bc311", null ],
    [ "ModHostUnloadAll", "classqel__CGuiModHost.html#a65b212dc938a237b0a6bcd9fc545b12f", null ],
    [ "ModHostGetCnt", "classqel__CGuiModHost.html#af9db3b2863e03aabaa762fc6779ae4ac", null ],
    [ "ModHostGetAt", "classqel__CGuiModHost.html#a1f297c39575791e4c7139738fb0cf826", null ],
    [ "ModHostFind", "classqel__CGuiModHost.html#a60aeab7a96af02a90c1c650f02305ed2", null ],
    [ "ModHostCollectIlks", "classqel__CGuiModHost.html#a66c00e0c8041bc4e871e13f1bf1c7a91", null ],
    [ "ModHostModuleOfIlk", "classqel__CGuiModHost.html#a414c750c953fdf274ac336ff3ba7443f", null ]
];