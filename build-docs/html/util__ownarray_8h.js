var util__ownarray_8h =
[
    [ "qel_UtilOwnArrayCheckFile", "util__ownarray_8h.html#a0d6957fee3fd1d25ddb0cbc6afe4a655", null ],
    [ "qel_UtilOwnArrayCheckLine", "util__ownarray_8h.html#a8aa1da468810e556fc8314c2dec4e34c", null ]
];