var searchData=
[
  ['kind_0',['Kind',['../structqel__CGuiTestingHeap_1_1Call.html#a4e11750bebdef02f4b694d6b7820bd63',1,'qel_CGuiTestingHeap::Call']]]
];
