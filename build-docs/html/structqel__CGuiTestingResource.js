var structqel__CGuiTestingResource =
[
    [ "path", "structqel__CGuiTestingResource.html#ad71cb79c7ff145ffc84b4a7473d3e0c8", null ],
    [ "bytes", "structqel__CGuiTestingResource.html#aea772889d606f05a36499a039f1cd56f", null ]
];