var searchData=
[
  ['util_5fallocator_2eh_0',['util_allocator.h',['../util__allocator_8h.html',1,'']]],
  ['util_5fapi_2eh_1',['util_api.h',['../util__api_8h.html',1,'']]],
  ['util_5farray_2eh_2',['util_array.h',['../util__array_8h.html',1,'']]],
  ['util_5feye_2eh_3',['util_eye.h',['../util__eye_8h.html',1,'']]],
  ['util_5feyebase_2eh_4',['util_eyebase.h',['../util__eyebase_8h.html',1,'']]],
  ['util_5fownarray_2eh_5',['util_ownarray.h',['../util__ownarray_8h.html',1,'']]],
  ['util_5fptr_2eh_6',['util_ptr.h',['../util__ptr_8h.html',1,'']]],
  ['util_5fptrarray_2eh_7',['util_ptrarray.h',['../util__ptrarray_8h.html',1,'']]],
  ['util_5fptrbase_2eh_8',['util_ptrbase.h',['../util__ptrbase_8h.html',1,'']]],
  ['util_5frtti_2eh_9',['util_rtti.h',['../util__rtti_8h.html',1,'']]],
  ['util_5fset_2eh_10',['util_set.h',['../util__set_8h.html',1,'']]],
  ['util_5fsnk_2eh_11',['util_snk.h',['../util__snk_8h.html',1,'']]],
  ['util_5fstr_2eh_12',['util_str.h',['../util__str_8h.html',1,'']]]
];
