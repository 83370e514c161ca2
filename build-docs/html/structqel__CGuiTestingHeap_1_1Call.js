var structqel__CGuiTestingHeap_1_1Call =
[
    [ "Kind", "structqel__CGuiTestingHeap_1_1Call.html#a4e11750bebdef02f4b694d6b7820bd63", [
      [ "kNew", "structqel__CGuiTestingHeap_1_1Call.html#a4e11750bebdef02f4b694d6b7820bd63a9d4699368480f320f2ce28a638ab9c16", null ],
      [ "kDelete", "structqel__CGuiTestingHeap_1_1Call.html#a4e11750bebdef02f4b694d6b7820bd63aea8da0e0d0cac828b207ac2b9eda7a50", null ],
      [ "kNewArray", "structqel__CGuiTestingHeap_1_1Call.html#a4e11750bebdef02f4b694d6b7820bd63aad6bbc0347b2061024a15b5353debade", null ],
      [ "kDeleteArray", "structqel__CGuiTestingHeap_1_1Call.html#a4e11750bebdef02f4b694d6b7820bd63aacff55b9cf7de15346a7737cc8307abd", null ]
    ] ],
    [ "kind", "structqel__CGuiTestingHeap_1_1Call.html#abdd3cf9d180ded0ca09d9153f8b5bbcc", null ],
    [ "size", "structqel__CGuiTestingHeap_1_1Call.html#aef7df218eccd4f3cf06c5be20d2ab01b", null ],
    [ "block", "structqel__CGuiTestingHeap_1_1Call.html#ae0a8b61f6f8ad44f177de0e101c16009", null ],
    [ "file", "structqel__CGuiTestingHeap_1_1Call.html#aa601888adb5e34b6fc9220c4c1941b04", null ],
    [ "line", "structqel__CGuiTestingHeap_1_1Call.html#abbcc5867b06d836a0d2c6aa7e6dcf7f0", null ]
];