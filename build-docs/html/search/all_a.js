var searchData=
[
  ['leakedblocks_0',['leakedBlocks',['../structqel__CGuiTestingSelfTest.html#ae492639aa15f6390ff5dd0c465b52843',1,'qel_CGuiTestingSelfTest']]],
  ['line_1',['line',['../structqel__CGuiTestingHeap_1_1Call.html#abbcc5867b06d836a0d2c6aa7e6dcf7f0',1,'qel_CGuiTestingHeap::Call']]],
  ['lines_2',['lines',['../structqel__CGuiTestingSelfTest.html#a2ff21c2c25cebaed09fe6cd4b5f45862',1,'qel_CGuiTestingSelfTest']]],
  ['live_3',['Live',['../classqel__CGuiTestingHeap.html#a6a975b990d0b058541d4697715161729',1,'qel_CGuiTestingHeap']]],
  ['livearrays_4',['LiveArrays',['../classqel__CGuiTestingHeap.html#a387b5f3aed3d744bdac99875b63ab31a',1,'qel_CGuiTestingHeap']]],
  ['livebytes_5',['LiveBytes',['../classqel__CGuiTestingHeap.html#a3ed3557cf6b8fff1ced267933bd81b7a',1,'qel_CGuiTestingHeap']]],
  ['liveobjects_6',['LiveObjects',['../classqel__CGuiTestingHeap.html#a5c0a372b0f4af6200c63253516ec7cc2',1,'qel_CGuiTestingHeap']]],
  ['loadmodule_7',['LoadModule',['../classqel__CGuiTestingFixture.html#a1fac65e69c0e308cb99ac251deee4a73',1,'qel_CGuiTestingFixture']]]
];
