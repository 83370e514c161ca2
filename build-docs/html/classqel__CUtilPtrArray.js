var classqel__CUtilPtrArray =
[
    [ "InsertBack", "classqel__CUtilPtrArray.html#a9d4cceba067f7fd2b48da8d947ffba72", null ],
    [ "GetAt", "classqel__CUtilPtrArray.html#a2b43ec048db9fccd0ed0dcd261e33706", null ]
];