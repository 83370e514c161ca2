var searchData=
[
  ['failat_0',['FailAt',['../classqel__CGuiTestingHeap.html#a8e876e5937bddf897cd5fb5feef27f2c',1,'qel_CGuiTestingHeap']]],
  ['fired_1',['Fired',['../classqel__CGuiTestingHeap.html#a193a1690acd27df44cbf3b7415621c8b',1,'qel_CGuiTestingHeap']]],
  ['flush_2',['Flush',['../classqel__CGuiTestingWx.html#aada103538686ced8b81cddf1a6a8c2ce',1,'qel_CGuiTestingWx']]],
  ['frame_3',['Frame',['../classqel__CGuiTestingWx.html#afed9044261fb82cd2ca18b57c0277ca6',1,'qel_CGuiTestingWx']]]
];
