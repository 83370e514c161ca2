var structqel__CGuiInterfModuleStamp =
[
    [ "magic", "structqel__CGuiInterfModuleStamp.html#a52e7975798c6c9448a1ba80b59b7295e", null ],
    [ "abi", "structqel__CGuiInterfModuleStamp.html#adb7342a0be73bfb9305e20d9dd7dd43e", null ],
    [ "ifaceMajor", "structqel__CGuiInterfModuleStamp.html#a54a9fa223f5d0016699627fcd5eb155a", null ],
    [ "ifaceMinor", "structqel__CGuiInterfModuleStamp.html#acd7cc50556148fe16ce81b6cc6eb0fed", null ],
    [ "signature", "structqel__CGuiInterfModuleStamp.html#a4ad2c8dce49e9253c478e3ba7a2f0130", null ]
];