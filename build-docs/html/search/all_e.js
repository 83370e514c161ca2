var searchData=
[
  ['passed_0',['Passed',['../structqel__CGuiTestingSelfTest.html#a2c4d67ee7cc126a26f22317421aa456a',1,'qel_CGuiTestingSelfTest']]],
  ['path_1',['path',['../structqel__CGuiTestingResource.html#ad71cb79c7ff145ffc84b4a7473d3e0c8',1,'qel_CGuiTestingResource']]],
  ['precedence_2',['precedence',['../structqel__CGuiInterfModuleInfo.html#ae8e1fc4e121e235bf2190992f8376872',1,'qel_CGuiInterfModuleInfo']]],
  ['propassignwnd_3',['PropAssignWnd',['../classqel__CGuiInterfProp.html#ac203547ab7b008fd64bb3a9feb97cca3',1,'qel_CGuiInterfProp']]],
  ['propinit_4',['PropInit',['../classqel__CGuiInterfProp.html#afc671d34e973be14626125ea255bb9be',1,'qel_CGuiInterfProp']]],
  ['propparent_5',['PropParent',['../classqel__CGuiTestingFixture.html#a13b59caf4be43090cb41b98b0a2a5b1e',1,'qel_CGuiTestingFixture']]],
  ['put_6',['Put',['../structqel__CUtilHeapRoute.html#ab0b25f79d2babe414b41a2cb78183787',1,'qel_CUtilHeapRoute']]],
  ['putaligned_7',['PutAligned',['../structqel__CUtilHeapRoute.html#afa4412d62e5535d7b73e531980952707',1,'qel_CUtilHeapRoute']]]
];
