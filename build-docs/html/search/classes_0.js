var searchData=
[
  ['call_0',['Call',['../structqel__CGuiTestingHeap_1_1Call.html',1,'qel_CGuiTestingHeap']]]
];
