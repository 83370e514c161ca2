var classqel__CUtilStr =
[
    [ "qel_CUtilStr", "classqel__CUtilStr.html#a0c71565ff137fb15f505ec550e982d2f", null ],
    [ "qel_CUtilStr", "classqel__CUtilStr.html#a545474b04b8613e5d5c6211c23925f2c", null ],
    [ "operator=", "classqel__CUtilStr.html#a3c16459e7b430ffcaa875e9ef6858e8c", null ],
    [ "operator=", "classqel__CUtilStr.html#a1fa0491cb7b7032a6d60c9b2ba2cb3dc", null ],
    [ "GetChars", "classqel__CUtilStr.html#aaa0cbb71ee429d0aa57d8e031a0e7230", null ],
    [ "GetLen", "classqel__CUtilStr.html#ae68109e99c7080ea57598fa7462dd499", null ],
    [ "operator==", "classqel__CUtilStr.html#a7c3fc02e8560a0c7d8b784d74b452e49", null ],
    [ "operator!=", "classqel__CUtilStr.html#adc37fd4630ffa940b91fb3a64ca99deb", null ],
    [ "operator<", "classqel__CUtilStr.html#af504b6d3359753af74dc3ba66189756a", null ]
];