var classqel__CUtilPtrArrayBase =
[
    [ "qel_CUtilPtrArrayBase", "classqel__CUtilPtrArrayBase.html#abd646026dada2db895e4e56b0d1e14e0", null ],
    [ "operator=", "classqel__CUtilPtrArrayBase.html#a06c28cf7a4b9e1fbd63cba2408bcf1f6", null ],
    [ "InsertBack", "classqel__CUtilPtrArrayBase.html#afacaa593704106e66c0ec4b58891366f", null ],
    [ "GetCnt", "classqel__CUtilPtrArrayBase.html#a0323c872e6ec448dd34ee31619f8b43f", null ],
    [ "GetAt", "classqel__CUtilPtrArrayBase.html#a5a017d95b0136c32ed264459006765dd", null ]
];