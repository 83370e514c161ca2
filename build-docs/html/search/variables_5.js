var searchData=
[
  ['kind_0',['kind',['../structqel__CGuiTestingHeap_1_1Call.html#abdd3cf9d180ded0ca09d9153f8b5bbcc',1,'qel_CGuiTestingHeap::Call']]]
];
