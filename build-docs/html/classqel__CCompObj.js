var classqel__CCompObj =
[
    [ "qel_CCompObj", "classqel__CCompObj.html#a903bc3814656bb2c56b0cf369e6e9617", null ],
    [ "operator=", "classqel__CCompObj.html#a85b24dc905da8c69af4d5073ebc9e635", null ],
    [ "RttiTypeName", "classqel__CCompObj.html#acad029e779ecfe85ac4fa5bfe5ab1c8e", null ],
    [ "RttiCast", "classqel__CCompObj.html#ae79a5d1408749baa27ae9b7cc111a400", null ]
];