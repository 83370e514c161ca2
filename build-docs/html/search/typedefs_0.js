var searchData=
[
  ['qel_5fguiinterfmoduleaddilksfunc_0',['qel_GuiInterfModuleAddIlksFunc',['../gui__interf__module_8h.html#ae6d47df8ad9fb0fd756a172c7758114e',1,'gui_interf_module.h']]],
  ['qel_5fguiinterfmoduleentryfunc_1',['qel_GuiInterfModuleEntryFunc',['../gui__interf__module_8h.html#addf94652dc36a697f8036463d6a5fb8d',1,'gui_interf_module.h']]],
  ['qel_5fsysassertfunctype_2',['qel_SysAssertFuncType',['../sys__assert_8h.html#a71f4bfd9a789d14da1d03fb157341893',1,'sys_assert.h']]],
  ['qel_5fsysdeletearrayfunctype_3',['qel_SysDeleteArrayFuncType',['../sys__heap_8h.html#a78d123e2f5ac4ccfef98f92df8e45ac4',1,'sys_heap.h']]],
  ['qel_5fsysdeletefunctype_4',['qel_SysDeleteFuncType',['../sys__heap_8h.html#a1d8b21c88105c064ea48c01f2d8f540a',1,'sys_heap.h']]],
  ['qel_5fsysnewarrayinfofunctype_5',['qel_SysNewArrayInfoFuncType',['../sys__heap_8h.html#a3f351d270cf59f00092867645526dcca',1,'sys_heap.h']]],
  ['qel_5fsysnewfunctype_6',['qel_SysNewFuncType',['../sys__heap_8h.html#a24a607b124741c06aef4d4429a551955',1,'sys_heap.h']]],
  ['qel_5fsysversionmismatchfunctype_7',['qel_SysVersionMismatchFuncType',['../sys__versioncheck_8h.html#a984b655bb571bb30d2b5f11ad2d49356',1,'sys_versioncheck.h']]]
];
