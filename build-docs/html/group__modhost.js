var group__modhost =
[
    [ "gui_modhost_api.h", "gui__modhost__api_8h.html", null ],
    [ "gui_modhost_client.h", "gui__modhost__client_8h.html", null ],
    [ "gui_modhost_host.h", "gui__modhost__host_8h.html", null ],
    [ "gui_modhost_module.h", "gui__modhost__module_8h.html", null ],
    [ "qel_CGuiModHostClient", "classqel__CGuiModHostClient.html", [
      [ "ModHostLoaded", "classqel__CGuiModHostClient.html#a11fd3eb671ac5ea7f5f137f7d1cb078d", null ],
      [ "ModHostMayUnload", "classqel__CGuiModHostClient.html#a3a7347a1fc4ed862f02d775324c11d4e", null ],
      [ "ModHostUnloading", "classqel__CGuiModHostClient.html#a4d8ce3d230868f305d4e7ef443845956", null ]
    ] ],
    [ "qel_CGuiModHost", "classqel__CGuiModHost.html", [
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
    ] ],
    [ "qel_CGuiModHostModule", "classqel__CGuiModHostModule.html", [
      [ "State", "classqel__CGuiModHostModule.html#a20ca0b676338a0ea88621bfb2884c1c0", [
        [ "kLoaded", "classqel__CGuiModHostModule.html#a20ca0b676338a0ea88621bfb2884c1c0a0dd88e51927d8859d12f5348cd430cb4", null ],
        [ "kRefused", "classqel__CGuiModHostModule.html#a20ca0b676338a0ea88621bfb2884c1c0a8557e06c98ed175e1c1c9f3e96ca3e85", null ],
        [ "kUnloaded", "classqel__CGuiModHostModule.html#a20ca0b676338a0ea88621bfb2884c1c0afa6df998dc06b436f38c28dfc12aa5eb", null ]
      ] ],
      [ "qel_CGuiModHostModule", "classqel__CGuiModHostModule.html#a07aa8b39369c959af7225643944d2e93", null ],
      [ "ModGetFile", "classqel__CGuiModHostModule.html#a87ee1b5394f2b90c3890f21e52b085ef", null ],
      [ "ModGetState", "classqel__CGuiModHostModule.html#a08642f49d31f2c50241643f3a6605848", null ],
      [ "ModIsLoaded", "classqel__CGuiModHostModule.html#aa84b4ab0267ffeed8d9226c31eb5024f", null ],
      [ "ModGetName", "classqel__CGuiModHostModule.html#a3ada34cb87018f4f3609f5f8a876a727", null ],
      [ "ModGetPrecedence", "classqel__CGuiModHostModule.html#aedaac7f272b9e39d403f4ed302de7d43", null ],
      [ "ModGetReason", "classqel__CGuiModHostModule.html#a62ade54746e1f7fa9518096b4b554dac", null ],
      [ "ModGetWarning", "classqel__CGuiModHostModule.html#acb97bad8974e8602e2af5e6b63c28d2a", null ],
      [ "ModGetReplaced", "classqel__CGuiModHostModule.html#ad22ddefba201ebba8ca714fc80c6e736", null ],
      [ "ModIsPinned", "classqel__CGuiModHostModule.html#ab44a2c583a1590f40c503c5d0b1d1645", null ],
      [ "ModGetExtraExportCnt", "classqel__CGuiModHostModule.html#a6fa94fec3309ea4cfe51b8462d2c8c8a", null ],
      [ "ModGetLine", "classqel__CGuiModHostModule.html#a20426ca147e1ce7a63fcb5eed64d5abd", null ],
      [ "ModGetIlkCnt", "classqel__CGuiModHostModule.html#a845f60d09969f379318524876f16bbc8", null ],
      [ "ModGetIlkAt", "classqel__CGuiModHostModule.html#a55c1a1981afe65a1ec75c8ebb1020a67", null ],
      [ "ModGetIlkName", "classqel__CGuiModHostModule.html#aeec95f0aae8b750f36916d3b29cb8236", null ],
      [ "ModOwnsAddress", "classqel__CGuiModHostModule.html#a589c5f696b0c3732c7e13c18fb785f30", null ],
      [ "ModOwnsObject", "classqel__CGuiModHostModule.html#a1c7d9a4228868a95f8825ee438bd63da", null ]
    ] ]
];