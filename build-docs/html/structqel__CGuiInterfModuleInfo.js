var structqel__CGuiInterfModuleInfo =
[
    [ "size", "structqel__CGuiInterfModuleInfo.html#a140cdf24ddc461d005e9a9d0f7bbad1e", null ],
    [ "abi", "structqel__CGuiInterfModuleInfo.html#a27b6e8d944bc5b1f645b86376c30f67b", null ],
    [ "signature", "structqel__CGuiInterfModuleInfo.html#a25c3791dd2a37693b91cd5e17eebc6dc", null ],
    [ "ifaceMajor", "structqel__CGuiInterfModuleInfo.html#ac9877436d2ed5b3653dae947464eb0d9", null ],
    [ "ifaceMinor", "structqel__CGuiInterfModuleInfo.html#ac454dabb6903c133d5d29241a31a73e9", null ],
    [ "name", "structqel__CGuiInterfModuleInfo.html#ab709f8204843ce7716254dd0f26c9f9a", null ],
    [ "addIlks", "structqel__CGuiInterfModuleInfo.html#a4538ae98c8b79d02153209782a442ea5", null ],
    [ "precedence", "structqel__CGuiInterfModuleInfo.html#ae8e1fc4e121e235bf2190992f8376872", null ]
];