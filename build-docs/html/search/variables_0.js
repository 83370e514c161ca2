var searchData=
[
  ['abi_0',['abi',['../structqel__CGuiInterfModuleInfo.html#a27b6e8d944bc5b1f645b86376c30f67b',1,'qel_CGuiInterfModuleInfo::abi()'],['../structqel__CGuiInterfModuleStamp.html#adb7342a0be73bfb9305e20d9dd7dd43e',1,'qel_CGuiInterfModuleStamp::abi()']]],
  ['addilks_1',['addIlks',['../structqel__CGuiInterfModuleInfo.html#a4538ae98c8b79d02153209782a442ea5',1,'qel_CGuiInterfModuleInfo']]]
];
