var util__allocator_8h =
[
    [ "QEL_UTIL_HEAP_FORMS_", "util__allocator_8h.html#ae09687d158aef4e83661f0646c5202b4", null ],
    [ "QEL_UTIL_HEAP_OPERATORS", "util__allocator_8h.html#aed96ddb9a74f70e1ca42be66aae8195c", null ],
    [ "QEL_UTIL_HEAP_OPERATORS_NULL", "util__allocator_8h.html#a51fa3539245950096d69ae3a6f1dc089", null ],
    [ "qel_UtilHeapNew", "util__allocator_8h.html#a2313800277e823549995dafe453d26ad", null ],
    [ "qel_UtilHeapDelete", "util__allocator_8h.html#a7a5c8426de22d9b79d5b5996e18f6728", null ],
    [ "qel_UtilHeapArrayNew", "util__allocator_8h.html#a7620e1892a2265504b2d061c3c0a79fe", null ],
    [ "qel_UtilHeapArrayDelete", "util__allocator_8h.html#a16a4c22d01610c139c7e34013cf726c0", null ],
    [ "qel_UtilHeapArrayFile", "util__allocator_8h.html#ac5f596f0046f55691143bdc597b34ed4", null ],
    [ "qel_UtilHeapArrayLine", "util__allocator_8h.html#ae307e0a444ba898d873164fb8733bd1c", null ]
];