var searchData=
[
  ['path_0',['path',['../structqel__CGuiTestingResource.html#ad71cb79c7ff145ffc84b4a7473d3e0c8',1,'qel_CGuiTestingResource']]],
  ['precedence_1',['precedence',['../structqel__CGuiInterfModuleInfo.html#ae8e1fc4e121e235bf2190992f8376872',1,'qel_CGuiInterfModuleInfo']]]
];
