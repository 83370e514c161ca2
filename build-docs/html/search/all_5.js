var searchData=
[
  ['failat_0',['FailAt',['../classqel__CGuiTestingHeap.html#a8e876e5937bddf897cd5fb5feef27f2c',1,'qel_CGuiTestingHeap']]],
  ['failures_1',['failures',['../structqel__CGuiTestingSelfTest.html#aebf009e03a87a046d1c182b7bdf5c4f2',1,'qel_CGuiTestingSelfTest']]],
  ['file_2',['file',['../structqel__CGuiTestingHeap_1_1Call.html#aa601888adb5e34b6fc9220c4c1941b04',1,'qel_CGuiTestingHeap::Call']]],
  ['fired_3',['Fired',['../classqel__CGuiTestingHeap.html#a193a1690acd27df44cbf3b7415621c8b',1,'qel_CGuiTestingHeap']]],
  ['flush_4',['Flush',['../classqel__CGuiTestingWx.html#aada103538686ced8b81cddf1a6a8c2ce',1,'qel_CGuiTestingWx']]],
  ['frame_5',['Frame',['../classqel__CGuiTestingWx.html#afed9044261fb82cd2ca18b57c0277ca6',1,'qel_CGuiTestingWx']]]
];
