var classqel__CGuiInterfOwn =
[
    [ "qel_CGuiInterfOwn", "classqel__CGuiInterfOwn.html#ac45f88a7bd134e134522068201ed2be3", null ],
    [ "~qel_CGuiInterfOwn", "classqel__CGuiInterfOwn.html#ab10207c629923ff2411e42aee3ff25f0", null ],
    [ "operator=", "classqel__CGuiInterfOwn.html#a09b8d2413dd2e490b0fe084eca10e8c0", null ],
    [ "OwnRefresh", "classqel__CGuiInterfOwn.html#a4c16a8f0daa5f9f6dd9aaf8668f30423", null ],
    [ "OwnWantModify", "classqel__CGuiInterfOwn.html#a48f232d776d5a89c9df930c9245371fa", null ],
    [ "OwnModified", "classqel__CGuiInterfOwn.html#a5b14b2675c2d838c19190170d2b96fd6", null ],
    [ "OwnMakeDirty", "classqel__CGuiInterfOwn.html#a31c72c35353398ee2d2eabcfcbfa028e", null ],
    [ "OwnIsDirty", "classqel__CGuiInterfOwn.html#a4d392f79a2a54fb71ab3890b74799c29", null ],
    [ "OwnSave", "classqel__CGuiInterfOwn.html#a9f4f7a2b42862e007b35ee385bee6071", null ],
    [ "OwnActivate", "classqel__CGuiInterfOwn.html#a12d043a4d80da9f51824c3c465880747", null ],
    [ "OwnGetRefList", "classqel__CGuiInterfOwn.html#ab37fa65c4bab86ea56a8dfc82875f736", null ],
    [ "OwnGetRefChunk", "classqel__CGuiInterfOwn.html#a2607a0c7a37ce304af15951319356a7c", null ],
    [ "OwnDepMenuItems", "classqel__CGuiInterfOwn.html#ab02807f5627bf488d950ba0a7869aa90", null ],
    [ "OwnDepCmd", "classqel__CGuiInterfOwn.html#a886a0f5e2b9d0c666af41450ab1e6c7a", null ],
    [ "OwnGetDepIlk", "classqel__CGuiInterfOwn.html#a6b063c8b3b2245ad4f7b5eb677d4b86d", null ],
    [ "OwnGetDepLabel", "classqel__CGuiInterfOwn.html#aaa5d85f1e2a9133d9b948f66b9b0f970", null ]
];