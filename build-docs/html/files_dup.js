var files_dup =
[
    [ "comp", "dir_91604099022dca408fbcf93a473ff09a.html", "dir_91604099022dca408fbcf93a473ff09a" ],
    [ "gui", "dir_11bc0974ce736ce9a6fadebbeb7a8314.html", "dir_11bc0974ce736ce9a6fadebbeb7a8314" ],
    [ "sys", "dir_a408b6d3a4a484720bc3ecfeac8947e3.html", "dir_a408b6d3a4a484720bc3ecfeac8947e3" ],
    [ "util", "dir_23ec12649285f9fabf3a6b7380226c28.html", "dir_23ec12649285f9fabf3a6b7380226c28" ]
];