var hierarchy =
[
    [ "qel_CGuiTestingHeap::Call", "structqel__CGuiTestingHeap_1_1Call.html", null ],
    [ "std::exception", null, [
      [ "std::bad_alloc", null, [
        [ "qel_CGuiTestingHeap::HookError", "structqel__CGuiTestingHeap_1_1HookError.html", null ]
      ] ]
    ] ],
    [ "qel_CGuiInterfModuleInfo", "structqel__CGuiInterfModuleInfo.html", null ],
    [ "qel_CGuiInterfModuleStamp", "structqel__CGuiInterfModuleStamp.html", null ],
    [ "qel_CGuiInterfResource", "structqel__CGuiInterfResource.html", null ],
    [ "qel_CGuiModHost", "classqel__CGuiModHost.html", null ],
    [ "qel_CGuiModHostClient", "classqel__CGuiModHostClient.html", null ],
    [ "qel_CGuiModHostModule", "classqel__CGuiModHostModule.html", null ],
    [ "qel_CGuiTestingFixture", "classqel__CGuiTestingFixture.html", null ],
    [ "qel_CGuiTestingHeap", "classqel__CGuiTestingHeap.html", null ],
    [ "qel_CGuiTestingResource", "structqel__CGuiTestingResource.html", null ],
    [ "qel_CGuiTestingSelfTest", "structqel__CGuiTestingSelfTest.html", null ],
    [ "qel_CGuiTestingWx", "classqel__CGuiTestingWx.html", null ],
    [ "qel_CUtilArray< T >", "classqel__CUtilArray.html", null ],
    [ "qel_CUtilEyeBase", "classqel__CUtilEyeBase.html", [
      [ "qel_CCompObj", "classqel__CCompObj.html", [
        [ "qel_CGuiInterfData", "classqel__CGuiInterfData.html", [
          [ "qel_CGuiInterfDataSnk", "classqel__CGuiInterfDataSnk.html", null ],
          [ "qel_CGuiInterfDataStr", "classqel__CGuiInterfDataStr.html", null ]
        ] ],
        [ "qel_CGuiInterfIlk", "classqel__CGuiInterfIlk.html", null ],
        [ "qel_CGuiInterfNode", "classqel__CGuiInterfNode.html", null ],
        [ "qel_CGuiInterfProp", "classqel__CGuiInterfProp.html", null ]
      ] ],
      [ "qel_CGuiInterfDep", "classqel__CGuiInterfDep.html", [
        [ "qel_CGuiInterfNode", "classqel__CGuiInterfNode.html", null ],
        [ "qel_CGuiInterfProp", "classqel__CGuiInterfProp.html", null ]
      ] ],
      [ "qel_CGuiInterfEnv", "classqel__CGuiInterfEnv.html", [
        [ "qel_CGuiTestingEnv", "classqel__CGuiTestingEnv.html", null ]
      ] ],
      [ "qel_CGuiInterfOwn", "classqel__CGuiInterfOwn.html", [
        [ "qel_CGuiTestingOwn", "classqel__CGuiTestingOwn.html", null ]
      ] ],
      [ "qel_CGuiInterfTree", "classqel__CGuiInterfTree.html", [
        [ "qel_CGuiWxTree", "classqel__CGuiWxTree.html", null ]
      ] ]
    ] ],
    [ "qel_CUtilEyeRef", "classqel__CUtilEyeRef.html", [
      [ "qel_CUtilEye< qel_CGuiInterfDep >", "classqel__CUtilEye.html", null ],
      [ "qel_CUtilEye< T >", "classqel__CUtilEye.html", null ]
    ] ],
    [ "qel_CUtilHeapRoute", "structqel__CUtilHeapRoute.html", null ],
    [ "qel_CUtilOwnArray< T >", "classqel__CUtilOwnArray.html", null ],
    [ "qel_CUtilPtr< T >", "classqel__CUtilPtr.html", null ],
    [ "qel_CUtilPtr< qel_CGuiInterfIlk >", "classqel__CUtilPtr.html", null ],
    [ "qel_CUtilPtr< qel_CGuiInterfProp >", "classqel__CUtilPtr.html", null ],
    [ "qel_CUtilPtr< qel_CUtilSnkChunk >", "classqel__CUtilPtr.html", null ],
    [ "qel_CUtilPtrArrayBase", "classqel__CUtilPtrArrayBase.html", [
      [ "qel_CUtilPtrArray< qel_CGuiInterfIlk >", "classqel__CUtilPtrArray.html", null ],
      [ "qel_CUtilPtrArray< T >", "classqel__CUtilPtrArray.html", null ]
    ] ],
    [ "qel_CUtilPtrBase", "classqel__CUtilPtrBase.html", [
      [ "qel_CCompObj", "classqel__CCompObj.html", null ],
      [ "qel_CUtilSnkChunk", "classqel__CUtilSnkChunk.html", null ]
    ] ],
    [ "qel_CUtilRttiBase", "classqel__CUtilRttiBase.html", [
      [ "qel_CCompObj", "classqel__CCompObj.html", null ]
    ] ],
    [ "qel_CUtilRttiDesc", "structqel__CUtilRttiDesc.html", null ],
    [ "qel_CUtilSet< T >", "classqel__CUtilSet.html", null ],
    [ "qel_CUtilSnkWork", "classqel__CUtilSnkWork.html", null ],
    [ "qel_CUtilStr", "classqel__CUtilStr.html", null ],
    [ "qel_CUtilStrBuf", "classqel__CUtilStrBuf.html", null ]
];