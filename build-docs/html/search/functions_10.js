var searchData=
[
  ['saves_0',['Saves',['../classqel__CGuiTestingOwn.html#a3f02c382d1d9e19da68df85118a19aa9',1,'qel_CGuiTestingOwn']]],
  ['selftest_1',['SelfTest',['../classqel__CGuiInterfIlk.html#ac09bc646b938d95f83634ed8b891eebd',1,'qel_CGuiInterfIlk']]],
  ['setchunkname_2',['SetChunkName',['../classqel__CGuiInterfIlk.html#a1ba4a4513b197ab7f970feff189ed9cb',1,'qel_CGuiInterfIlk']]],
  ['setclient_3',['SetClient',['../classqel__CGuiModHost.html#a50a1224baa706183891b4f59854274cb',1,'qel_CGuiModHost']]],
  ['setdata_4',['SetData',['../classqel__CUtilSnkChunk.html#a0de4fd398621cd7a59ec672b030a2a43',1,'qel_CUtilSnkChunk']]],
  ['setloadfromcopy_5',['SetLoadFromCopy',['../classqel__CGuiModHost.html#a1b58b8f242ba69e787ef5996fced4af7',1,'qel_CGuiModHost']]],
  ['setname_6',['SetName',['../classqel__CUtilSnkChunk.html#a666dfb5266c7059dc27ab91b40c704ce',1,'qel_CUtilSnkChunk']]],
  ['settree_7',['SetTree',['../classqel__CGuiTestingEnv.html#a14c934391f7dec660b3ee10ebf80d7b6',1,'qel_CGuiTestingEnv']]],
  ['setwindows_8',['SetWindows',['../classqel__CGuiTestingEnv.html#ae5ce1e53b2d2cfd1e539cba7ad22d1a2',1,'qel_CGuiTestingEnv']]],
  ['shownprop_9',['ShownProp',['../classqel__CGuiTestingEnv.html#a6a9ec7a0653a4c6395c06f0b0aa530a3',1,'qel_CGuiTestingEnv']]]
];
