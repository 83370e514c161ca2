var dir_11bc0974ce736ce9a6fadebbeb7a8314 =
[
    [ "interf", "dir_1efdcd3c164fbaa0e50a6f8dc3f66b6b.html", "dir_1efdcd3c164fbaa0e50a6f8dc3f66b6b" ],
    [ "modhost", "dir_dab39a4604fc2f38ae922207aee63be7.html", "dir_dab39a4604fc2f38ae922207aee63be7" ],
    [ "testing", "dir_8fa308c2b185680f60d04579a584d7f5.html", "dir_8fa308c2b185680f60d04579a584d7f5" ],
    [ "wxtree", "dir_d43650e724d12d4a96e82c8a31746b6c.html", "dir_d43650e724d12d4a96e82c8a31746b6c" ]
];