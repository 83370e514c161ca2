var classqel__CUtilOwnArray =
[
    [ "qel_CUtilOwnArray", "classqel__CUtilOwnArray.html#a14aef0776228d338d2f67fe5ae8c24e7", null ],
    [ "~qel_CUtilOwnArray", "classqel__CUtilOwnArray.html#a3c7a5d601d76ce288b255477bf508a31", null ],
    [ "Alloc", "classqel__CUtilOwnArray.html#a4d7c4aa4fbf2376377bbac73fa10944a", null ],
    [ "operator T*", "classqel__CUtilOwnArray.html#aa3f0c7da5fa7968cd38ce3354185fa94", null ]
];