var searchData=
[
  ['nodeassign_0',['NodeAssign',['../classqel__CGuiInterfNode.html#aee54bf300ada20a2ef77b2dd839f4d11',1,'qel_CGuiInterfNode']]],
  ['nodedestroyitem_1',['NodeDestroyItem',['../classqel__CGuiInterfNode.html#a88d7481ff9ef6f87d9bad5dc98ad2b72',1,'qel_CGuiInterfNode']]],
  ['nodeidxofdep_2',['NodeIdxOfDep',['../classqel__CGuiInterfNode.html#a6677cde98fa3fe7d3353adc0d88efbbd',1,'qel_CGuiInterfNode']]],
  ['nodeinit_3',['NodeInit',['../classqel__CGuiInterfNode.html#ab5affe6c049cc165ac21a97ce45d83db',1,'qel_CGuiInterfNode']]],
  ['nodeoftreeitemid_4',['NodeOfTreeItemId',['../classqel__CGuiInterfNode.html#a62ac8513d424d73971d9ee04f99980fa',1,'qel_CGuiInterfNode']]],
  ['nodesetitem_5',['NodeSetItem',['../classqel__CGuiInterfNode.html#a0232028075149feb19422e36f02f7a47',1,'qel_CGuiInterfNode']]]
];
