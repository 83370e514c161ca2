var dir_dab39a4604fc2f38ae922207aee63be7 =
[
    [ "gui_modhost_api.h", "gui__modhost__api_8h.html", null ],
    [ "gui_modhost_client.h", "gui__modhost__client_8h.html", null ],
    [ "gui_modhost_host.h", "gui__modhost__host_8h.html", null ],
    [ "gui_modhost_module.h", "gui__modhost__module_8h.html", null ]
];