var classqel__CGuiTestingHeap =
[
    [ "Call", "structqel__CGuiTestingHeap_1_1Call.html", "structqel__CGuiTestingHeap_1_1Call" ],
    [ "HookError", "structqel__CGuiTestingHeap_1_1HookError.html", "structqel__CGuiTestingHeap_1_1HookError" ],
    [ "LiveObjects", "classqel__CGuiTestingHeap.html#a5c0a372b0f4af6200c63253516ec7cc2", null ],
    [ "LiveArrays", "classqel__CGuiTestingHeap.html#a387b5f3aed3d744bdac99875b63ab31a", null ],
    [ "Live", "classqel__CGuiTestingHeap.html#a6a975b990d0b058541d4697715161729", null ],
    [ "LiveBytes", "classqel__CGuiTestingHeap.html#a3ed3557cf6b8fff1ced267933bd81b7a", null ],
    [ "Allocations", "classqel__CGuiTestingHeap.html#a7bb9e3bde9143d2dff324d0a24791d92", null ],
    [ "Mismatches", "classqel__CGuiTestingHeap.html#a3318041e059e8de402a91bdafbee4a3d", null ],
    [ "FailAt", "classqel__CGuiTestingHeap.html#a8e876e5937bddf897cd5fb5feef27f2c", null ],
    [ "ThrowAt", "classqel__CGuiTestingHeap.html#ae877d7128bdd2ecc6fbd9036114fd0ee", null ],
    [ "Fired", "classqel__CGuiTestingHeap.html#a193a1690acd27df44cbf3b7415621c8b", null ],
    [ "Record", "classqel__CGuiTestingHeap.html#a40144b7c6331a8df1ccd825bf9fbc586", null ],
    [ "Calls", "classqel__CGuiTestingHeap.html#a9dedd5bc1349d0a66ba8357689588354", null ],
    [ "Current", "classqel__CGuiTestingHeap.html#ad8ea79ed5babd3693f9af4d3f0458295", null ]
];