var dir_8fa308c2b185680f60d04579a584d7f5 =
[
    [ "gui_testing_env.h", "gui__testing__env_8h.html", null ],
    [ "gui_testing_fixture.h", "gui__testing__fixture_8h.html", null ],
    [ "gui_testing_heap.h", "gui__testing__heap_8h.html", "gui__testing__heap_8h" ],
    [ "gui_testing_own.h", "gui__testing__own_8h.html", null ],
    [ "gui_testing_wx.h", "gui__testing__wx_8h.html", null ]
];