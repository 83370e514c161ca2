var structqel__CGuiTestingSelfTest =
[
    [ "Passed", "structqel__CGuiTestingSelfTest.html#a2c4d67ee7cc126a26f22317421aa456a", null ],
    [ "Text", "structqel__CGuiTestingSelfTest.html#abdd7d6089734b9b54fef14f4d409874e", null ],
    [ "lines", "structqel__CGuiTestingSelfTest.html#a2ff21c2c25cebaed09fe6cd4b5f45862", null ],
    [ "failures", "structqel__CGuiTestingSelfTest.html#aebf009e03a87a046d1c182b7bdf5c4f2", null ],
    [ "leakedBlocks", "structqel__CGuiTestingSelfTest.html#ae492639aa15f6390ff5dd0c465b52843", null ],
    [ "boundItems", "structqel__CGuiTestingSelfTest.html#ab41d81af7c5abd50d1f5f82a853cece8", null ]
];