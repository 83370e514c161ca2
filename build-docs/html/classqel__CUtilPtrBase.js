var classqel__CUtilPtrBase =
[
    [ "qel_CUtilPtrBase", "classqel__CUtilPtrBase.html#af8cf67b51236054492856089d6ce3685", null ],
    [ "operator=", "classqel__CUtilPtrBase.html#adf5425be0f661bb56edcd0ad3664e8ed", null ],
    [ "RefCntGotDownToZero", "classqel__CUtilPtrBase.html#a2470c8b116bf1b979ca30b3d4166de72", null ],
    [ "RefCntGet", "classqel__CUtilPtrBase.html#a3b562081769d9660b8038d9bfe9c0b2d", null ],
    [ "RefAddOf", "classqel__CUtilPtrBase.html#a9e4c5b2c4e3a4f67be85d110716572a1", null ],
    [ "RefReleaseOf", "classqel__CUtilPtrBase.html#af50350ba833c0d793cc37c763a52c10c", null ],
    [ "RefAddReleaseOf", "classqel__CUtilPtrBase.html#aee633b5899b4408babd3e2e7302459ff", null ]
];