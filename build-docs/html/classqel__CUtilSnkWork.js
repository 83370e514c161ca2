var classqel__CUtilSnkWork =
[
    [ "CreateChunkCopy", "classqel__CUtilSnkWork.html#a110f16a86d019a9487df245d39ed3fab", null ]
];