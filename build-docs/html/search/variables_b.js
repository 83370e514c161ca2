var searchData=
[
  ['signature_0',['signature',['../structqel__CGuiInterfModuleInfo.html#a25c3791dd2a37693b91cd5e17eebc6dc',1,'qel_CGuiInterfModuleInfo::signature()'],['../structqel__CGuiInterfModuleStamp.html#a4ad2c8dce49e9253c478e3ba7a2f0130',1,'qel_CGuiInterfModuleStamp::signature()']]],
  ['size_1',['size',['../structqel__CGuiInterfModuleInfo.html#a140cdf24ddc461d005e9a9d0f7bbad1e',1,'qel_CGuiInterfModuleInfo::size()'],['../structqel__CGuiInterfResource.html#ab52735b9ab1bc15c93ef1ffdd20c6c4f',1,'qel_CGuiInterfResource::size()'],['../structqel__CGuiTestingHeap_1_1Call.html#aef7df218eccd4f3cf06c5be20d2ab01b',1,'qel_CGuiTestingHeap::Call::size()']]]
];
