var classqel__CGuiTestingWx =
[
    [ "qel_CGuiTestingWx", "classqel__CGuiTestingWx.html#a415b2a51a9d5f82d793a18cfbc7b2dc3", null ],
    [ "~qel_CGuiTestingWx", "classqel__CGuiTestingWx.html#aef9d3029a0795a77b53b25ce62442610", null ],
    [ "Ok", "classqel__CGuiTestingWx.html#aeef9d8ce6c826a9204e23ae798272183", null ],
    [ "Frame", "classqel__CGuiTestingWx.html#afed9044261fb82cd2ca18b57c0277ca6", null ],
    [ "Ensure", "classqel__CGuiTestingWx.html#ab58de2ee44eaed42ce142d63b452c360", null ],
    [ "Flush", "classqel__CGuiTestingWx.html#aada103538686ced8b81cddf1a6a8c2ce", null ],
    [ "InitImageHandlers", "classqel__CGuiTestingWx.html#a11696a9f165b4bfb2636e9125957695f", null ]
];