var searchData=
[
  ['undodepth_0',['UndoDepth',['../classqel__CGuiTestingEnv.html#ac194aae11a159727777303ca0d405986',1,'qel_CGuiTestingEnv']]],
  ['undogroups_1',['UndoGroups',['../classqel__CGuiTestingEnv.html#a73a434eb56f316a6a9c104cd7e093fb9',1,'qel_CGuiTestingEnv']]],
  ['unloadmodule_2',['UnloadModule',['../classqel__CGuiTestingFixture.html#ade36f53169521df4b8b2ec7e251ed1f4',1,'qel_CGuiTestingFixture']]]
];
