var searchData=
[
  ['state_0',['State',['../classqel__CGuiModHostModule.html#a20ca0b676338a0ea88621bfb2884c1c0',1,'qel_CGuiModHostModule']]]
];
