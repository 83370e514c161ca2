var examples =
[
    [ "todo/todo.cpp", "todo_2todo_8cpp-example.html", null ],
    [ "json/json_ilk.cpp", "json_2json_ilk_8cpp-example.html", null ]
];