var classqel__CGuiInterfDataSnk =
[
    [ "qel_CGuiInterfDataSnk", "classqel__CGuiInterfDataSnk.html#a8dc69b53abf1a195204933e4925e34eb", null ],
    [ "qel_CGuiInterfDataSnk", "classqel__CGuiInterfDataSnk.html#a7d974c4a62cfd152c8993754275bcf22", null ],
    [ "~qel_CGuiInterfDataSnk", "classqel__CGuiInterfDataSnk.html#a8c9bb367c745b942c0c027c8b9672838", null ],
    [ "operator=", "classqel__CGuiInterfDataSnk.html#af4205c68c752587829bd540804b938ae", null ],
    [ "CreateChunkCopy", "classqel__CGuiInterfDataSnk.html#af6fa7e5a38d8e965ed6ea591a18afbe5", null ],
    [ "RttiTypeName", "classqel__CGuiInterfDataSnk.html#a315162559c0123bbbb9823498d9cadbb", null ],
    [ "RttiCast", "classqel__CGuiInterfDataSnk.html#abe5063fc012e6847d56990a1a2497df0", null ]
];