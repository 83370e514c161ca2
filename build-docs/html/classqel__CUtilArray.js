var classqel__CUtilArray =
[
    [ "GetCnt", "classqel__CUtilArray.html#a1090b32528aecf03a4ec54d250fa05eb", null ],
    [ "operator[]", "classqel__CUtilArray.html#a1b0d7617794ed5a86b19e29fe5c0c1e3", null ],
    [ "operator[]", "classqel__CUtilArray.html#ac96fc4932c7e2519a4088289f59d0ad4", null ],
    [ "InsertBack", "classqel__CUtilArray.html#a3541203aff0a88a96c56ac750cc4e810", null ],
    [ "Clear", "classqel__CUtilArray.html#acfefe01e74eb894143164830da9e0bc9", null ]
];