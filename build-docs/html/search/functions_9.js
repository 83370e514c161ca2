var searchData=
[
  ['live_0',['Live',['../classqel__CGuiTestingHeap.html#a6a975b990d0b058541d4697715161729',1,'qel_CGuiTestingHeap']]],
  ['livearrays_1',['LiveArrays',['../classqel__CGuiTestingHeap.html#a387b5f3aed3d744bdac99875b63ab31a',1,'qel_CGuiTestingHeap']]],
  ['livebytes_2',['LiveBytes',['../classqel__CGuiTestingHeap.html#a3ed3557cf6b8fff1ced267933bd81b7a',1,'qel_CGuiTestingHeap']]],
  ['liveobjects_3',['LiveObjects',['../classqel__CGuiTestingHeap.html#a5c0a372b0f4af6200c63253516ec7cc2',1,'qel_CGuiTestingHeap']]],
  ['loadmodule_4',['LoadModule',['../classqel__CGuiTestingFixture.html#a1fac65e69c0e308cb99ac251deee4a73',1,'qel_CGuiTestingFixture']]]
];
