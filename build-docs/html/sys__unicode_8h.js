var sys__unicode_8h =
[
    [ "qel_SysUnicodeArray16uOfChar", "sys__unicode_8h.html#a9d70a0fc20764c5e0b92065c0dd294a0", null ],
    [ "qel_SysUnicodeArrayCharOf16u", "sys__unicode_8h.html#a77f3bb5d4eead0faddab54d85ce7cf74", null ]
];