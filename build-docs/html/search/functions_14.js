var searchData=
[
  ['_7eqel_5fcguiinterfdatasnk_0',['~qel_CGuiInterfDataSnk',['../classqel__CGuiInterfDataSnk.html#a8c9bb367c745b942c0c027c8b9672838',1,'qel_CGuiInterfDataSnk']]],
  ['_7eqel_5fcguiinterfdep_1',['~qel_CGuiInterfDep',['../classqel__CGuiInterfDep.html#a9764e7d2e21e0ded30079e7641aed83c',1,'qel_CGuiInterfDep']]],
  ['_7eqel_5fcguiinterfenv_2',['~qel_CGuiInterfEnv',['../classqel__CGuiInterfEnv.html#abc620f0e725a8a461a6924eb4c91ac37',1,'qel_CGuiInterfEnv']]],
  ['_7eqel_5fcguiinterfown_3',['~qel_CGuiInterfOwn',['../classqel__CGuiInterfOwn.html#ab10207c629923ff2411e42aee3ff25f0',1,'qel_CGuiInterfOwn']]],
  ['_7eqel_5fcguiinterftree_4',['~qel_CGuiInterfTree',['../classqel__CGuiInterfTree.html#a16454e53745dc751315fbb9af89983cf',1,'qel_CGuiInterfTree']]],
  ['_7eqel_5fcguimodhost_5',['~qel_CGuiModHost',['../classqel__CGuiModHost.html#a598143a3837fcd88dcaf5e8f846e6d9d',1,'qel_CGuiModHost']]],
  ['_7eqel_5fcguitestingenv_6',['~qel_CGuiTestingEnv',['../classqel__CGuiTestingEnv.html#a49daa32692746db9a8b73181303d939f',1,'qel_CGuiTestingEnv']]],
  ['_7eqel_5fcguitestingfixture_7',['~qel_CGuiTestingFixture',['../classqel__CGuiTestingFixture.html#abc4e666c693ea22053ff0e2fb17822bf',1,'qel_CGuiTestingFixture']]],
  ['_7eqel_5fcguitestingwx_8',['~qel_CGuiTestingWx',['../classqel__CGuiTestingWx.html#aef9d3029a0795a77b53b25ce62442610',1,'qel_CGuiTestingWx']]],
  ['_7eqel_5fcutileyebase_9',['~qel_CUtilEyeBase',['../classqel__CUtilEyeBase.html#a8d9d2a11c8cfb5403ca8d042ca6c2e42',1,'qel_CUtilEyeBase']]],
  ['_7eqel_5fcutileyeref_10',['~qel_CUtilEyeRef',['../classqel__CUtilEyeRef.html#a094e0dfde1f7ca28afa2048b4ff2d409',1,'qel_CUtilEyeRef']]],
  ['_7eqel_5fcutilownarray_11',['~qel_CUtilOwnArray',['../classqel__CUtilOwnArray.html#a3c7a5d601d76ce288b255477bf508a31',1,'qel_CUtilOwnArray']]],
  ['_7eqel_5fcutilptr_12',['~qel_CUtilPtr',['../classqel__CUtilPtr.html#a18c3701767b579e4ef2f6daf25c12244',1,'qel_CUtilPtr']]]
];
