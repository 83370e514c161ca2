var searchData=
[
  ['kind_0',['Kind',['../structqel__CGuiTestingHeap_1_1Call.html#a4e11750bebdef02f4b694d6b7820bd63',1,'qel_CGuiTestingHeap::Call']]],
  ['kind_1',['kind',['../structqel__CGuiTestingHeap_1_1Call.html#abdd3cf9d180ded0ca09d9153f8b5bbcc',1,'qel_CGuiTestingHeap::Call']]],
  ['kloaded_2',['kLoaded',['../classqel__CGuiModHostModule.html#a20ca0b676338a0ea88621bfb2884c1c0a0dd88e51927d8859d12f5348cd430cb4',1,'qel_CGuiModHostModule']]],
  ['krefused_3',['kRefused',['../classqel__CGuiModHostModule.html#a20ca0b676338a0ea88621bfb2884c1c0a8557e06c98ed175e1c1c9f3e96ca3e85',1,'qel_CGuiModHostModule']]],
  ['kunloaded_4',['kUnloaded',['../classqel__CGuiModHostModule.html#a20ca0b676338a0ea88621bfb2884c1c0afa6df998dc06b436f38c28dfc12aa5eb',1,'qel_CGuiModHostModule']]]
];
