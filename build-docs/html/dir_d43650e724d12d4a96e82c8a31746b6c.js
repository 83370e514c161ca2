var dir_d43650e724d12d4a96e82c8a31746b6c =
[
    [ "gui_wxtree_api.h", "gui__wxtree__api_8h.html", null ],
    [ "gui_wxtree_facade.h", "gui__wxtree__facade_8h.html", null ]
];