var classqel__CUtilSnkChunk =
[
    [ "qel_CUtilSnkChunk", "classqel__CUtilSnkChunk.html#a670cffea1f36a449434b6d0f95c72f13", null ],
    [ "qel_CUtilSnkChunk", "classqel__CUtilSnkChunk.html#af1a19f5931c33f33d6023be1688a2093", null ],
    [ "operator=", "classqel__CUtilSnkChunk.html#a8f1ea296eafa062af8fd3221dfe12898", null ],
    [ "GetName", "classqel__CUtilSnkChunk.html#ae49361c5379cede0f07d27648cd9c9a6", null ],
    [ "SetName", "classqel__CUtilSnkChunk.html#a666dfb5266c7059dc27ab91b40c704ce", null ],
    [ "GetData", "classqel__CUtilSnkChunk.html#aae906a684993e687c6a2e244b5f46685", null ],
    [ "GetSize", "classqel__CUtilSnkChunk.html#a3c2d04ea49785813610025f465560f24", null ],
    [ "SetData", "classqel__CUtilSnkChunk.html#a0de4fd398621cd7a59ec672b030a2a43", null ]
];