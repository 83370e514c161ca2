var searchData=
[
  ['has_0',['Has',['../classqel__CUtilSet.html#aa39fe2c34634020cf76d944f15469bb3',1,'qel_CUtilSet']]],
  ['haschunkname_1',['HasChunkName',['../classqel__CGuiInterfIlk.html#a6911a9aff5bb1ad7f9ae05ca5e4a70ae',1,'qel_CGuiInterfIlk']]],
  ['heap_2',['Heap',['../classqel__CGuiTestingFixture.html#ad326f837d102121d19dcbe57cbe7275d',1,'qel_CGuiTestingFixture']]]
];
