var sys__versioncheck_8h =
[
    [ "QEL_SYS_BUILD_SIGNATURE", "sys__versioncheck_8h.html#abb5dc8d9dd272229efb865effa4794a7", null ],
    [ "qel_SysVersionMismatchFuncType", "sys__versioncheck_8h.html#a984b655bb571bb30d2b5f11ad2d49356", null ],
    [ "qel_SysVersionCheckWith", "sys__versioncheck_8h.html#ab05803600e3fe33623b0d29d05fcb0ef", null ],
    [ "qel_SysVersionCheckGetCnt", "sys__versioncheck_8h.html#aaada1018cbd40de3e924fb7b8ec5cd33", null ],
    [ "qel_SysVersionCheckGetFile", "sys__versioncheck_8h.html#a1651f7e1ad7f6b2fcafa25fb39e8823c", null ],
    [ "qel_SysVersionCheckGetSignature", "sys__versioncheck_8h.html#a077ff0617948968046c15300a49b69a8", null ],
    [ "qel_SysVersionGetSignature", "sys__versioncheck_8h.html#a2cc0e071f772bf53178ffb698979f58d", null ],
    [ "qel_SysVersionMismatchDefault", "sys__versioncheck_8h.html#aa5acec808cd41021bb695882e41fabe7", null ],
    [ "qel_SysVersionMismatchFunc", "sys__versioncheck_8h.html#a137f3436859976fdc9a58e759a8ab8ae", null ]
];