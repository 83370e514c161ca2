var dir_23ec12649285f9fabf3a6b7380226c28 =
[
    [ "base", "dir_0423620caa38719d9c29d6cb01c1df3e.html", "dir_0423620caa38719d9c29d6cb01c1df3e" ]
];