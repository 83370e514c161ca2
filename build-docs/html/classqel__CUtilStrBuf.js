var classqel__CUtilStrBuf =
[
    [ "qel_CUtilStrBuf", "classqel__CUtilStrBuf.html#a30f1cb784606415c619a81241f118719", null ],
    [ "Append", "classqel__CUtilStrBuf.html#a8e69d58958898aa12ecec5478697c033", null ],
    [ "GetChars", "classqel__CUtilStrBuf.html#a4cd1b66ba6c287fb64fc45608de03a42", null ],
    [ "GetLen", "classqel__CUtilStrBuf.html#af03081235767e2c5c3e6301217eb199c", null ]
];