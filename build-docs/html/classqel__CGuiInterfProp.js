var classqel__CGuiInterfProp =
[
    [ "qel_CGuiInterfProp", "classqel__CGuiInterfProp.html#ac18685e8b9248ad9bca5d19a96fdbb70", null ],
    [ "operator=", "classqel__CGuiInterfProp.html#af15d0663c3f0e12cf745c4918c4f8ecd", null ],
    [ "PropInit", "classqel__CGuiInterfProp.html#afc671d34e973be14626125ea255bb9be", null ],
    [ "PropAssignWnd", "classqel__CGuiInterfProp.html#ac203547ab7b008fd64bb3a9feb97cca3", null ],
    [ "RttiTypeName", "classqel__CGuiInterfProp.html#ad6e569e49c924bb44ec7e4aa6c5f63c7", null ],
    [ "RttiCast", "classqel__CGuiInterfProp.html#a2577f963e756bd1ae983b113678fef4c", null ]
];