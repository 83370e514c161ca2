var searchData=
[
  ['ilkinit_0',['IlkInit',['../classqel__CGuiInterfIlk.html#a8ac3758b5dbc1eb6473eeffee7cb4d9e',1,'qel_CGuiInterfIlk']]],
  ['initimagehandlers_1',['InitImageHandlers',['../classqel__CGuiTestingWx.html#a11696a9f165b4bfb2636e9125957695f',1,'qel_CGuiTestingWx']]],
  ['insert_2',['Insert',['../classqel__CUtilSet.html#a9ab66a51bee20cf3b91e35fb838f38da',1,'qel_CUtilSet']]],
  ['insertback_3',['InsertBack',['../classqel__CUtilArray.html#a3541203aff0a88a96c56ac750cc4e810',1,'qel_CUtilArray::InsertBack()'],['../classqel__CUtilPtrArrayBase.html#afacaa593704106e66c0ec4b58891366f',1,'qel_CUtilPtrArrayBase::InsertBack()'],['../classqel__CUtilPtrArray.html#a9d4cceba067f7fd2b48da8d947ffba72',1,'qel_CUtilPtrArray::InsertBack()']]]
];
