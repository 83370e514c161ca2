var searchData=
[
  ['ifacemajor_0',['ifaceMajor',['../structqel__CGuiInterfModuleInfo.html#ac9877436d2ed5b3653dae947464eb0d9',1,'qel_CGuiInterfModuleInfo::ifaceMajor()'],['../structqel__CGuiInterfModuleStamp.html#a54a9fa223f5d0016699627fcd5eb155a',1,'qel_CGuiInterfModuleStamp::ifaceMajor()']]],
  ['ifaceminor_1',['ifaceMinor',['../structqel__CGuiInterfModuleInfo.html#ac454dabb6903c133d5d29241a31a73e9',1,'qel_CGuiInterfModuleInfo::ifaceMinor()'],['../structqel__CGuiInterfModuleStamp.html#acd7cc50556148fe16ce81b6cc6eb0fed',1,'qel_CGuiInterfModuleStamp::ifaceMinor()']]]
];
