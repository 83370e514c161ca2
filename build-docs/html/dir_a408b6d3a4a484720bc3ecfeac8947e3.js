var dir_a408b6d3a4a484720bc3ecfeac8947e3 =
[
    [ "sys_api.h", "sys__api_8h.html", null ],
    [ "sys_assert.h", "sys__assert_8h.html", "sys__assert_8h" ],
    [ "sys_heap.h", "sys__heap_8h.html", "sys__heap_8h" ],
    [ "sys_string.h", "sys__string_8h.html", "sys__string_8h" ],
    [ "sys_unicode.h", "sys__unicode_8h.html", "sys__unicode_8h" ],
    [ "sys_versioncheck.h", "sys__versioncheck_8h.html", "sys__versioncheck_8h" ]
];