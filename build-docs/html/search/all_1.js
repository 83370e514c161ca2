var searchData=
[
  ['block_0',['block',['../structqel__CGuiTestingHeap_1_1Call.html#ae0a8b61f6f8ad44f177de0e101c16009',1,'qel_CGuiTestingHeap::Call']]],
  ['bounditems_1',['boundItems',['../structqel__CGuiTestingSelfTest.html#ab41d81af7c5abd50d1f5f82a853cece8',1,'qel_CGuiTestingSelfTest']]],
  ['bounditems_2',['BoundItems',['../classqel__CGuiTestingFixture.html#a95e5eaf5323d30bd6352a9da5c2d9b9f',1,'qel_CGuiTestingFixture']]],
  ['bytes_3',['bytes',['../structqel__CGuiTestingResource.html#aea772889d606f05a36499a039f1cd56f',1,'qel_CGuiTestingResource']]]
];
