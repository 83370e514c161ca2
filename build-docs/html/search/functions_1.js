var searchData=
[
  ['bounditems_0',['BoundItems',['../classqel__CGuiTestingFixture.html#a95e5eaf5323d30bd6352a9da5c2d9b9f',1,'qel_CGuiTestingFixture']]]
];
