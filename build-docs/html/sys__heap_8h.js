var sys__heap_8h =
[
    [ "qel_SysNewFuncType", "sys__heap_8h.html#a24a607b124741c06aef4d4429a551955", null ],
    [ "qel_SysDeleteFuncType", "sys__heap_8h.html#a1d8b21c88105c064ea48c01f2d8f540a", null ],
    [ "qel_SysNewArrayInfoFuncType", "sys__heap_8h.html#a3f351d270cf59f00092867645526dcca", null ],
    [ "qel_SysDeleteArrayFuncType", "sys__heap_8h.html#a78d123e2f5ac4ccfef98f92df8e45ac4", null ],
    [ "qel_SysNewDefault", "sys__heap_8h.html#abb4c83918b724606cedfb5e21eedc52f", null ],
    [ "qel_SysDeleteDefault", "sys__heap_8h.html#a7710829963af9abdbe977aa4c54fd68b", null ],
    [ "qel_SysNewArrayInfoDefault", "sys__heap_8h.html#acd38948e0a52e3637b6ab77a23737ed8", null ],
    [ "qel_SysDeleteArrayDefault", "sys__heap_8h.html#a0802b538e55bf0ca6737378f6b4cf436", null ],
    [ "qel_SysNewFunc", "sys__heap_8h.html#ae631e679c3aedeceb402f939b092d90f", null ],
    [ "qel_SysDeleteFunc", "sys__heap_8h.html#ab9af94a68e843906df4b820be5713d4c", null ],
    [ "qel_SysNewArrayInfoFunc", "sys__heap_8h.html#af80b941f490528d08d1e75988b7d7736", null ],
    [ "qel_SysDeleteArrayFunc", "sys__heap_8h.html#a80d92da1b1e755b9673789e31dcca8d5", null ]
];