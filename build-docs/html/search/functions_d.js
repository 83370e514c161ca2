var searchData=
[
  ['passed_0',['Passed',['../structqel__CGuiTestingSelfTest.html#a2c4d67ee7cc126a26f22317421aa456a',1,'qel_CGuiTestingSelfTest']]],
  ['propassignwnd_1',['PropAssignWnd',['../classqel__CGuiInterfProp.html#ac203547ab7b008fd64bb3a9feb97cca3',1,'qel_CGuiInterfProp']]],
  ['propinit_2',['PropInit',['../classqel__CGuiInterfProp.html#afc671d34e973be14626125ea255bb9be',1,'qel_CGuiInterfProp']]],
  ['propparent_3',['PropParent',['../classqel__CGuiTestingFixture.html#a13b59caf4be43090cb41b98b0a2a5b1e',1,'qel_CGuiTestingFixture']]],
  ['put_4',['Put',['../structqel__CUtilHeapRoute.html#ab0b25f79d2babe414b41a2cb78183787',1,'qel_CUtilHeapRoute']]],
  ['putaligned_5',['PutAligned',['../structqel__CUtilHeapRoute.html#afa4412d62e5535d7b73e531980952707',1,'qel_CUtilHeapRoute']]]
];
