var modules =
[
    [ "The contract's interfaces", "group__contract.html", "group__contract" ],
    [ "The engine layer", "group__engine.html", "group__engine" ],
    [ "The tree facade", "group__facade.html", "group__facade" ],
    [ "The module host", "group__modhost.html", "group__modhost" ],
    [ "The testing kit", "group__testing.html", "group__testing" ]
];