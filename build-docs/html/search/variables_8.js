var searchData=
[
  ['name_0',['name',['../structqel__CGuiInterfModuleInfo.html#ab709f8204843ce7716254dd0f26c9f9a',1,'qel_CGuiInterfModuleInfo::name()'],['../structqel__CGuiInterfResource.html#acb906cd77c1ac1cd39a4475e07ea19c1',1,'qel_CGuiInterfResource::name()']]]
];
