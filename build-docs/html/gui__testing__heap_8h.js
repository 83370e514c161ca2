var gui__testing__heap_8h =
[
    [ "qel_CGuiTestingHeap::Call", "structqel__CGuiTestingHeap_1_1Call.html", "structqel__CGuiTestingHeap_1_1Call" ],
    [ "qel_CGuiTestingHeap::HookError", "structqel__CGuiTestingHeap_1_1HookError.html", "structqel__CGuiTestingHeap_1_1HookError" ]
];