var structqel__CGuiTestingHeap_1_1HookError =
[
    [ "what", "structqel__CGuiTestingHeap_1_1HookError.html#ab3b7972fdc6738b2cab91bd3a8661c97", null ]
];