var dir_1efdcd3c164fbaa0e50a6f8dc3f66b6b =
[
    [ "gui_interf.h", "gui__interf_8h.html", null ],
    [ "gui_interf_api.h", "gui__interf__api_8h.html", null ],
    [ "gui_interf_data.h", "gui__interf__data_8h.html", "gui__interf__data_8h" ],
    [ "gui_interf_dep.h", "gui__interf__dep_8h.html", null ],
    [ "gui_interf_dllinit.h", "gui__interf__dllinit_8h.html", "gui__interf__dllinit_8h" ],
    [ "gui_interf_env.h", "gui__interf__env_8h.html", null ],
    [ "gui_interf_ilk.h", "gui__interf__ilk_8h.html", "gui__interf__ilk_8h" ],
    [ "gui_interf_module.h", "gui__interf__module_8h.html", "gui__interf__module_8h" ],
    [ "gui_interf_node.h", "gui__interf__node_8h.html", "gui__interf__node_8h" ],
    [ "gui_interf_own.h", "gui__interf__own_8h.html", null ],
    [ "gui_interf_prop.h", "gui__interf__prop_8h.html", "gui__interf__prop_8h" ],
    [ "gui_interf_resource.h", "gui__interf__resource_8h.html", "gui__interf__resource_8h" ],
    [ "gui_interf_str.h", "gui__interf__str_8h.html", "gui__interf__str_8h" ],
    [ "gui_interf_tree.h", "gui__interf__tree_8h.html", null ]
];