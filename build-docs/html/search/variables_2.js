var searchData=
[
  ['data_0',['data',['../structqel__CGuiInterfResource.html#a38286c858d5482ed9511ee98eb4190ca',1,'qel_CGuiInterfResource']]]
];
