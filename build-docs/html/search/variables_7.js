var searchData=
[
  ['m_5ftypename_0',['m_TypeName',['../structqel__CUtilRttiDesc.html#ab6c287f96ae69fb5de70d0c835dd5104',1,'qel_CUtilRttiDesc']]],
  ['magic_1',['magic',['../structqel__CGuiInterfModuleStamp.html#a52e7975798c6c9448a1ba80b59b7295e',1,'qel_CGuiInterfModuleStamp']]]
];
