var classqel__CGuiModHostClient =
[
    [ "ModHostLoaded", "classqel__CGuiModHostClient.html#a11fd3eb671ac5ea7f5f137f7d1cb078d", null ],
    [ "ModHostMayUnload", "classqel__CGuiModHostClient.html#a3a7347a1fc4ed862f02d775324c11d4e", null ],
    [ "ModHostUnloading", "classqel__CGuiModHostClient.html#a4d8ce3d230868f305d4e7ef443845956", null ]
];