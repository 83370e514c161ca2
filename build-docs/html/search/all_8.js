var searchData=
[
  ['ifacemajor_0',['ifaceMajor',['../structqel__CGuiInterfModuleInfo.html#ac9877436d2ed5b3653dae947464eb0d9',1,'qel_CGuiInterfModuleInfo::ifaceMajor()'],['../structqel__CGuiInterfModuleStamp.html#a54a9fa223f5d0016699627fcd5eb155a',1,'qel_CGuiInterfModuleStamp::ifaceMajor()']]],
  ['ifaceminor_1',['ifaceMinor',['../structqel__CGuiInterfModuleInfo.html#ac454dabb6903c133d5d29241a31a73e9',1,'qel_CGuiInterfModuleInfo::ifaceMinor()'],['../structqel__CGuiInterfModuleStamp.html#acd7cc50556148fe16ce81b6cc6eb0fed',1,'qel_CGuiInterfModuleStamp::ifaceMinor()']]],
  ['ilkinit_2',['IlkInit',['../classqel__CGuiInterfIlk.html#a8ac3758b5dbc1eb6473eeffee7cb4d9e',1,'qel_CGuiInterfIlk']]],
  ['implementing_20the_20tree_20facade_3',['Implementing the tree facade',['../md_facade.html',1,'']]],
  ['initimagehandlers_4',['InitImageHandlers',['../classqel__CGuiTestingWx.html#a11696a9f165b4bfb2636e9125957695f',1,'qel_CGuiTestingWx']]],
  ['insert_5',['Insert',['../classqel__CUtilSet.html#a9ab66a51bee20cf3b91e35fb838f38da',1,'qel_CUtilSet']]],
  ['insertback_6',['InsertBack',['../classqel__CUtilArray.html#a3541203aff0a88a96c56ac750cc4e810',1,'qel_CUtilArray::InsertBack()'],['../classqel__CUtilPtrArrayBase.html#afacaa593704106e66c0ec4b58891366f',1,'qel_CUtilPtrArrayBase::InsertBack()'],['../classqel__CUtilPtrArray.html#a9d4cceba067f7fd2b48da8d947ffba72',1,'qel_CUtilPtrArray::InsertBack()']]]
];
