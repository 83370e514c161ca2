var classqel__CUtilEyeRef =
[
    [ "qel_CUtilEyeRef", "classqel__CUtilEyeRef.html#a8425d0491776d11b0a6a2066ed47ba2c", null ],
    [ "qel_CUtilEyeRef", "classqel__CUtilEyeRef.html#a33e579d38b1ee1cb26d013ff731151b8", null ],
    [ "~qel_CUtilEyeRef", "classqel__CUtilEyeRef.html#a094e0dfde1f7ca28afa2048b4ff2d409", null ],
    [ "qel_CUtilEyeRef", "classqel__CUtilEyeRef.html#a3a689e45c963323ae3d37f15cc90a1b2", null ],
    [ "operator=", "classqel__CUtilEyeRef.html#a67dd7f4f677e1b920e46d3a73366f8b0", null ],
    [ "EyeAttachTo", "classqel__CUtilEyeRef.html#aa44f59fd418221e5a418395caeb52d4a", null ],
    [ "EyeGetBase", "classqel__CUtilEyeRef.html#a539376ec2c6b372ec2706fd1f3a97321", null ],
    [ "EyeRefNotifDisconnect", "classqel__CUtilEyeRef.html#a71e73f7ff2ab168decae66f39446e7e3", null ],
    [ "EyeLink", "classqel__CUtilEyeRef.html#a768b7cb4c4a0d3ad5e7b7b53a2d90c39", null ],
    [ "EyeUnlink", "classqel__CUtilEyeRef.html#adcf84af7d40b07bf99e216f716d960b8", null ]
];