var dir_91604099022dca408fbcf93a473ff09a =
[
    [ "comp_api.h", "comp__api_8h.html", null ],
    [ "comp_obj.h", "comp__obj_8h.html", "comp__obj_8h" ]
];