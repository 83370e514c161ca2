var dir_0423620caa38719d9c29d6cb01c1df3e =
[
    [ "util_allocator.h", "util__allocator_8h.html", "util__allocator_8h" ],
    [ "util_api.h", "util__api_8h.html", null ],
    [ "util_array.h", "util__array_8h.html", null ],
    [ "util_eye.h", "util__eye_8h.html", null ],
    [ "util_eyebase.h", "util__eyebase_8h.html", "util__eyebase_8h" ],
    [ "util_ownarray.h", "util__ownarray_8h.html", "util__ownarray_8h" ],
    [ "util_ptr.h", "util__ptr_8h.html", null ],
    [ "util_ptrarray.h", "util__ptrarray_8h.html", null ],
    [ "util_ptrbase.h", "util__ptrbase_8h.html", null ],
    [ "util_rtti.h", "util__rtti_8h.html", null ],
    [ "util_set.h", "util__set_8h.html", null ],
    [ "util_snk.h", "util__snk_8h.html", null ],
    [ "util_str.h", "util__str_8h.html", null ]
];