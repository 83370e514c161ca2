var classqel__CUtilEyeBase =
[
    [ "qel_CUtilEyeBase", "classqel__CUtilEyeBase.html#a1384df185ed029bb21b81de6b51a9027", null ],
    [ "~qel_CUtilEyeBase", "classqel__CUtilEyeBase.html#a8d9d2a11c8cfb5403ca8d042ca6c2e42", null ],
    [ "operator=", "classqel__CUtilEyeBase.html#aec60213a1b5a366efcab05d1a4223972", null ]
];