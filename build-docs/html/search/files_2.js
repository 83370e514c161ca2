var searchData=
[
  ['sys_5fapi_2eh_0',['sys_api.h',['../sys__api_8h.html',1,'']]],
  ['sys_5fassert_2eh_1',['sys_assert.h',['../sys__assert_8h.html',1,'']]],
  ['sys_5fheap_2eh_2',['sys_heap.h',['../sys__heap_8h.html',1,'']]],
  ['sys_5fstring_2eh_3',['sys_string.h',['../sys__string_8h.html',1,'']]],
  ['sys_5funicode_2eh_4',['sys_unicode.h',['../sys__unicode_8h.html',1,'']]],
  ['sys_5fversioncheck_2eh_5',['sys_versioncheck.h',['../sys__versioncheck_8h.html',1,'']]]
];
