var searchData=
[
  ['hookerror_0',['HookError',['../structqel__CGuiTestingHeap_1_1HookError.html',1,'qel_CGuiTestingHeap']]]
];
