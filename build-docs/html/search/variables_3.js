var searchData=
[
  ['failures_0',['failures',['../structqel__CGuiTestingSelfTest.html#aebf009e03a87a046d1c182b7bdf5c4f2',1,'qel_CGuiTestingSelfTest']]],
  ['file_1',['file',['../structqel__CGuiTestingHeap_1_1Call.html#aa601888adb5e34b6fc9220c4c1941b04',1,'qel_CGuiTestingHeap::Call']]]
];
