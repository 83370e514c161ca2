var searchData=
[
  ['what_0',['what',['../structqel__CGuiTestingHeap_1_1HookError.html#ab3b7972fdc6738b2cab91bd3a8661c97',1,'qel_CGuiTestingHeap::HookError']]],
  ['writefile_1',['WriteFile',['../classqel__CGuiTestingEnv.html#ae9bcb8d13b81fa690f05e9a2df93b311',1,'qel_CGuiTestingEnv']]],
  ['writing_20a_20module_2',['Writing a module',['../md_modules.html',1,'']]]
];
