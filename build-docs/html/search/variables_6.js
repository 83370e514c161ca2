var searchData=
[
  ['leakedblocks_0',['leakedBlocks',['../structqel__CGuiTestingSelfTest.html#ae492639aa15f6390ff5dd0c465b52843',1,'qel_CGuiTestingSelfTest']]],
  ['line_1',['line',['../structqel__CGuiTestingHeap_1_1Call.html#abbcc5867b06d836a0d2c6aa7e6dcf7f0',1,'qel_CGuiTestingHeap::Call']]],
  ['lines_2',['lines',['../structqel__CGuiTestingSelfTest.html#a2ff21c2c25cebaed09fe6cd4b5f45862',1,'qel_CGuiTestingSelfTest']]]
];
