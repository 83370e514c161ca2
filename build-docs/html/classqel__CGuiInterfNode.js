var classqel__CGuiInterfNode =
[
    [ "qel_CGuiInterfNode", "classqel__CGuiInterfNode.html#a741787489e2d6771a49f3c29f1daebc8", null ],
    [ "operator=", "classqel__CGuiInterfNode.html#a96fafcaabf16f08f5b5bc7b47b14d41f", null ],
    [ "NodeInit", "classqel__CGuiInterfNode.html#ab5affe6c049cc165ac21a97ce45d83db", null ],
    [ "NodeSetItem", "classqel__CGuiInterfNode.html#a0232028075149feb19422e36f02f7a47", null ],
    [ "RttiTypeName", "classqel__CGuiInterfNode.html#a939e090a4ef8adf5a9751dc7a0ad3d14", null ],
    [ "RttiCast", "classqel__CGuiInterfNode.html#a439c1028ef59567b04077786e43fb5d8", null ],
    [ "NodeOfTreeItemId", "classqel__CGuiInterfNode.html#a62ac8513d424d73971d9ee04f99980fa", null ],
    [ "NodeAssign", "classqel__CGuiInterfNode.html#aee54bf300ada20a2ef77b2dd839f4d11", null ],
    [ "NodeIdxOfDep", "classqel__CGuiInterfNode.html#a6677cde98fa3fe7d3353adc0d88efbbd", null ],
    [ "NodeDestroyItem", "classqel__CGuiInterfNode.html#a88d7481ff9ef6f87d9bad5dc98ad2b72", null ]
];