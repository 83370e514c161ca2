var classqel__CUtilPtr =
[
    [ "qel_CUtilPtr", "classqel__CUtilPtr.html#abdeb22f071ff733b5afe736854dd3367", null ],
    [ "qel_CUtilPtr", "classqel__CUtilPtr.html#a58af3cfbc746f695ff6b8ace18c7aaea", null ],
    [ "qel_CUtilPtr", "classqel__CUtilPtr.html#a58beb7a93e6bd7743f70e53e5ea1076f", null ],
    [ "qel_CUtilPtr", "classqel__CUtilPtr.html#a92c85290e78a90815b16259ba5862a54", null ],
    [ "~qel_CUtilPtr", "classqel__CUtilPtr.html#a18c3701767b579e4ef2f6daf25c12244", null ],
    [ "operator=", "classqel__CUtilPtr.html#a2f1d1074b7733f5a09478e9cc6790895", null ],
    [ "operator=", "classqel__CUtilPtr.html#aee203607ae73277eed2b87966e5b22b9", null ],
    [ "operator=", "classqel__CUtilPtr.html#a76b97b47b21f5a3692899e24d8e88904", null ],
    [ "operator T*", "classqel__CUtilPtr.html#a259f16a3f4427882372a12088a4f51f2", null ],
    [ "operator->", "classqel__CUtilPtr.html#abca62807da1741a1a038e4a683f5e98f", null ]
];