var structqel__CUtilHeapRoute =
[
    [ "Get", "structqel__CUtilHeapRoute.html#a50f0d70cd0b3b447dc956317792858c7", null ],
    [ "Put", "structqel__CUtilHeapRoute.html#ab0b25f79d2babe414b41a2cb78183787", null ],
    [ "GetAligned", "structqel__CUtilHeapRoute.html#ac73fe1a96dbc7185002bd401afb99aa3", null ],
    [ "PutAligned", "structqel__CUtilHeapRoute.html#afa4412d62e5535d7b73e531980952707", null ],
    [ "OrThrow", "structqel__CUtilHeapRoute.html#ab786648e583907ce5c955646434e31fd", null ],
    [ "OrNull", "structqel__CUtilHeapRoute.html#a4fd2da62f95c9a855cf2978c1506f31c", null ]
];