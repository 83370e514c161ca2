var classqel__CUtilSet =
[
    [ "Insert", "classqel__CUtilSet.html#a9ab66a51bee20cf3b91e35fb838f38da", null ],
    [ "Has", "classqel__CUtilSet.html#aa39fe2c34634020cf76d944f15469bb3", null ],
    [ "GetCnt", "classqel__CUtilSet.html#ad2978b76e27511c105b3fe9225ad8042", null ],
    [ "GetAt", "classqel__CUtilSet.html#aa1e507fd458101d3f74dbe48976490b9", null ]
];