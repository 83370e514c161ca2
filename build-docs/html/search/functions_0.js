var searchData=
[
  ['addicon_0',['AddIcon',['../classqel__CGuiWxTree.html#a2d6b6e9cabf7532315e09603d106014c',1,'qel_CGuiWxTree']]],
  ['addilk_1',['AddIlk',['../classqel__CGuiTestingEnv.html#ad8fbd0f1f62dfd55e8a29a82cdca841f',1,'qel_CGuiTestingEnv::AddIlk()'],['../classqel__CGuiTestingFixture.html#a6443aa238e443e836ffbe81586df52c2',1,'qel_CGuiTestingFixture::AddIlk()']]],
  ['additem_2',['AddItem',['../classqel__CGuiTestingEnv.html#aaa6eafcc11cd92624fdeaedbe761e126',1,'qel_CGuiTestingEnv::AddItem()'],['../classqel__CGuiTestingFixture.html#a9cabd639a456455ec57421613c9930f8',1,'qel_CGuiTestingFixture::AddItem(const std::string &amp;path, const wxTreeItemId &amp;parent=wxTreeItemId())']]],
  ['addproject_3',['AddProject',['../classqel__CGuiTestingFixture.html#a986e1cd1c1792bab710abe2251c7a600',1,'qel_CGuiTestingFixture']]],
  ['alloc_4',['Alloc',['../classqel__CUtilOwnArray.html#a4d7c4aa4fbf2376377bbac73fa10944a',1,'qel_CUtilOwnArray']]],
  ['allocations_5',['Allocations',['../classqel__CGuiTestingHeap.html#a7bb9e3bde9143d2dff324d0a24791d92',1,'qel_CGuiTestingHeap']]],
  ['alloweditas_6',['AllowEditAs',['../classqel__CGuiInterfIlk.html#a9f1ebc7a91d96ce48e79d42129879a84',1,'qel_CGuiInterfIlk']]],
  ['allowmodify_7',['AllowModify',['../classqel__CGuiTestingOwn.html#a37c379bfa67b9babfdceebdcfc9abf2c',1,'qel_CGuiTestingOwn']]],
  ['answercancel_8',['AnswerCancel',['../classqel__CGuiTestingEnv.html#a321a983e92a1ca0be239b44b8aefd748',1,'qel_CGuiTestingEnv']]],
  ['answerno_9',['AnswerNo',['../classqel__CGuiTestingEnv.html#ad8f999c349f0c817c8d5c0a880134837',1,'qel_CGuiTestingEnv']]],
  ['answersleft_10',['AnswersLeft',['../classqel__CGuiTestingEnv.html#a1f696b322decc56661fbd476cd3b24b2',1,'qel_CGuiTestingEnv']]],
  ['answertext_11',['AnswerText',['../classqel__CGuiTestingEnv.html#aa2b218bcbdb064aba2ee7dcd5c733a06',1,'qel_CGuiTestingEnv']]],
  ['answeryes_12',['AnswerYes',['../classqel__CGuiTestingEnv.html#ae565a2085dd29a31b71dba95e9dc87a8',1,'qel_CGuiTestingEnv']]],
  ['append_13',['Append',['../classqel__CUtilStrBuf.html#a8e69d58958898aa12ecec5478697c033',1,'qel_CUtilStrBuf']]],
  ['attach_14',['Attach',['../classqel__CGuiWxTree.html#ad55fec58c7fca5e5cd8e58332a002534',1,'qel_CGuiWxTree']]]
];
