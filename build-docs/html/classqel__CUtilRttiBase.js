var classqel__CUtilRttiBase =
[
    [ "qel_CUtilRttiBase", "classqel__CUtilRttiBase.html#a1577d56f8f2b53d1f6df836b88ebd22f", null ],
    [ "operator=", "classqel__CUtilRttiBase.html#adeb97dd9145ddb92a3f44cd1b011f5d6", null ],
    [ "RttiTypeName", "classqel__CUtilRttiBase.html#a49f512a196e1b1c1da92ab0dc384f770", null ],
    [ "RttiCast", "classqel__CUtilRttiBase.html#a5b9a0254465da495049da9e2a83964e7", null ]
];