var searchData=
[
  ['kloaded_0',['kLoaded',['../classqel__CGuiModHostModule.html#a20ca0b676338a0ea88621bfb2884c1c0a0dd88e51927d8859d12f5348cd430cb4',1,'qel_CGuiModHostModule']]],
  ['krefused_1',['kRefused',['../classqel__CGuiModHostModule.html#a20ca0b676338a0ea88621bfb2884c1c0a8557e06c98ed175e1c1c9f3e96ca3e85',1,'qel_CGuiModHostModule']]],
  ['kunloaded_2',['kUnloaded',['../classqel__CGuiModHostModule.html#a20ca0b676338a0ea88621bfb2884c1c0afa6df998dc06b436f38c28dfc12aa5eb',1,'qel_CGuiModHostModule']]]
];
