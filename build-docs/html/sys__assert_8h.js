var sys__assert_8h =
[
    [ "qel_SysAssertFuncType", "sys__assert_8h.html#a71f4bfd9a789d14da1d03fb157341893", null ],
    [ "qel_SysAssertDefault", "sys__assert_8h.html#aaf8a266c7794ce606bdb821b7a5cc204", null ],
    [ "qel_SysAssertFunc", "sys__assert_8h.html#aa72c238cf8d5e8803490b888dbd871ee", null ]
];