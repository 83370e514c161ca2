var searchData=
[
  ['abi_0',['abi',['../structqel__CGuiInterfModuleStamp.html#adb7342a0be73bfb9305e20d9dd7dd43e',1,'qel_CGuiInterfModuleStamp::abi()'],['../structqel__CGuiInterfModuleInfo.html#a27b6e8d944bc5b1f645b86376c30f67b',1,'qel_CGuiInterfModuleInfo::abi()']]],
  ['addicon_1',['AddIcon',['../classqel__CGuiWxTree.html#a2d6b6e9cabf7532315e09603d106014c',1,'qel_CGuiWxTree']]],
  ['addilk_2',['AddIlk',['../classqel__CGuiTestingEnv.html#ad8fbd0f1f62dfd55e8a29a82cdca841f',1,'qel_CGuiTestingEnv::AddIlk()'],['../classqel__CGuiTestingFixture.html#a6443aa238e443e836ffbe81586df52c2',1,'qel_CGuiTestingFixture::AddIlk()']]],
  ['addilks_3',['addIlks',['../structqel__CGuiInterfModuleInfo.html#a4538ae98c8b79d02153209782a442ea5',1,'qel_CGuiInterfModuleInfo']]],
  ['additem_4',['AddItem',['../classqel__CGuiTestingEnv.html#aaa6eafcc11cd92624fdeaedbe761e126',1,'qel_CGuiTestingEnv::AddItem()'],['../classqel__CGuiTestingFixture.html#a9cabd639a456455ec57421613c9930f8',1,'qel_CGuiTestingFixture::AddItem(const std::string &amp;path, const wxTreeItemId &amp;parent=wxTreeItemId())']]],
  ['addproject_5',['AddProject',['../classqel__CGuiTestingFixture.html#a986e1cd1c1792bab710abe2251c7a600',1,'qel_CGuiTestingFixture']]],
  ['alloc_6',['Alloc',['../classqel__CUtilOwnArray.html#a4d7c4aa4fbf2376377bbac73fa10944a',1,'qel_CUtilOwnArray']]],
  ['allocations_7',['Allocations',['../classqel__CGuiTestingHeap.html#a7bb9e3bde9143d2dff324d0a24791d92',1,'qel_CGuiTestingHeap']]],
  ['alloweditas_8',['AllowEditAs',['../classqel__CGuiInterfIlk.html#a9f1ebc7a91d96ce48e79d42129879a84',1,'qel_CGuiInterfIlk']]],
  ['allowmodify_9',['AllowModify',['../classqel__CGuiTestingOwn.html#a37c379bfa67b9babfdceebdcfc9abf2c',1,'qel_CGuiTestingOwn']]],
  ['answercancel_10',['AnswerCancel',['../classqel__CGuiTestingEnv.html#a321a983e92a1ca0be239b44b8aefd748',1,'qel_CGuiTestingEnv']]],
  ['answerno_11',['AnswerNo',['../classqel__CGuiTestingEnv.html#ad8f999c349f0c817c8d5c0a880134837',1,'qel_CGuiTestingEnv']]],
  ['answersleft_12',['AnswersLeft',['../classqel__CGuiTestingEnv.html#a1f696b322decc56661fbd476cd3b24b2',1,'qel_CGuiTestingEnv']]],
  ['answertext_13',['AnswerText',['../classqel__CGuiTestingEnv.html#aa2b218bcbdb064aba2ee7dcd5c733a06',1,'qel_CGuiTestingEnv']]],
  ['answeryes_14',['AnswerYes',['../classqel__CGuiTestingEnv.html#ae565a2085dd29a31b71dba95e9dc87a8',1,'qel_CGuiTestingEnv']]],
  ['append_15',['Append',['../classqel__CUtilStrBuf.html#a8e69d58958898aa12ecec5478697c033',1,'qel_CUtilStrBuf']]],
  ['attach_16',['Attach',['../classqel__CGuiWxTree.html#ad55fec58c7fca5e5cd8e58332a002534',1,'qel_CGuiWxTree']]]
];
