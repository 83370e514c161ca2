var structqel__CGuiInterfResource =
[
    [ "name", "structqel__CGuiInterfResource.html#acb906cd77c1ac1cd39a4475e07ea19c1", null ],
    [ "data", "structqel__CGuiInterfResource.html#a38286c858d5482ed9511ee98eb4190ca", null ],
    [ "size", "structqel__CGuiInterfResource.html#ab52735b9ab1bc15c93ef1ffdd20c6c4f", null ]
];