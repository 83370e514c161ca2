var sys__string_8h =
[
    [ "qel_SysStrlen", "sys__string_8h.html#abb72134018af93f07afcb9543532325b", null ]
];