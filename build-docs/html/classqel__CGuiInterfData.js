var classqel__CGuiInterfData =
[
    [ "qel_CGuiInterfData", "classqel__CGuiInterfData.html#a72cf22da252f79f4fadc6f4d5f2e8d10", null ],
    [ "operator=", "classqel__CGuiInterfData.html#a0e96ffe1ccf9aa4e225d2ae485a10509", null ],
    [ "RttiTypeName", "classqel__CGuiInterfData.html#a6cba6806907a4b235d200a9bb6dd64fd", null ],
    [ "RttiCast", "classqel__CGuiInterfData.html#a521c8d6c47b463d3a367ed8adc78d3e9", null ]
];