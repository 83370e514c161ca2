var util__eyebase_8h =
[
    [ "QEL_UTIL_USE_ENGINE_HEAP", "util__eyebase_8h.html#a6c257f4a92b6c379b70bf722189c7c8d", null ]
];