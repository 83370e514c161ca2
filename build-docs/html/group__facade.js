var group__facade =
[
    [ "gui_wxtree_api.h", "gui__wxtree__api_8h.html", null ],
    [ "gui_wxtree_facade.h", "gui__wxtree__facade_8h.html", null ],
    [ "qel_CGuiWxTree", "classqel__CGuiWxTree.html", [
      [ "qel_CGuiWxTree", "classqel__CGuiWxTree.html#a1490ba7fb2fe78085708b299027eeb9a", null ],
      [ "Attach", "classqel__CGuiWxTree.html#ad55fec58c7fca5e5cd8e58332a002534", null ],
      [ "Detach", "classqel__CGuiWxTree.html#a66326d540485714b4f2aafea7e858f34", null ],
      [ "AddIcon", "classqel__CGuiWxTree.html#a2d6b6e9cabf7532315e09603d106014c", null ],
      [ "GetIconIdx", "classqel__CGuiWxTree.html#a783b05bcbdbc4664fda83c2bde184ca5", null ],
      [ "TreeGetTreeCtrl", "classqel__CGuiWxTree.html#ae7153b117d63ba497fb2fd1b915512bc", null ],
      [ "TreeGetParent", "classqel__CGuiWxTree.html#aade5ec9a07591a7d21f85ec735e78996", null ],
      [ "TreeGetChildrenCnt", "classqel__CGuiWxTree.html#a59c2f2b45a3cd50a460244201c5768cd", null ],
      [ "TreeGetChildAt", "classqel__CGuiWxTree.html#ac44c113dcf8f5ae467a4416d7d641569", null ],
      [ "TreeGetChildIdx", "classqel__CGuiWxTree.html#aae7de6c1ca85de18cbfe979605877e36", null ],
      [ "TreeGetFirstChild", "classqel__CGuiWxTree.html#af3f71292fb9f44e50947a026285d2e82", null ],
      [ "TreeGetLastChild", "classqel__CGuiWxTree.html#aa219e56fe4da21678a3498b0b9596235", null ],
      [ "TreeGetNextSibling", "classqel__CGuiWxTree.html#a086bd84823b3df811e0e1bc44fb55242", null ],
      [ "TreeGetPrevSibling", "classqel__CGuiWxTree.html#aaeea1e421334ab0cfebcd73243ca8464", null ],
      [ "TreeIsExpanded", "classqel__CGuiWxTree.html#adb1e0ff3092ad63293333f98f6d2cc75", null ],
      [ "TreeSetExpanded", "classqel__CGuiWxTree.html#a8abf178bd06e70019a97a0cf6a493c2b", null ],
      [ "TreeSetItemHasChildren", "classqel__CGuiWxTree.html#a62d1653b65a34939d9b317c1efca5f2b", null ],
      [ "TreeDeleteItem", "classqel__CGuiWxTree.html#a340561e13d6eb88786b6af152e9fc164", null ],
      [ "TreeInsertItemAt", "classqel__CGuiWxTree.html#a5a0e91dca1209030a05684b7484e268b", null ],
      [ "TreeInsertItemBefore", "classqel__CGuiWxTree.html#ab6f9b1201234330c1175946acce5cbfe", null ],
      [ "TreeGetItemText", "classqel__CGuiWxTree.html#a2a635e8b7b9b30f11ca9e8e80840c556", null ],
      [ "TreeSetItemText", "classqel__CGuiWxTree.html#afebef5832ac9bb130ab9730d020e2632", null ],
      [ "TreeSetItemIcon", "classqel__CGuiWxTree.html#a7537e0a159bd4fdd1dae3e49e6fe7ce9", null ],
      [ "TreeSetItemBold", "classqel__CGuiWxTree.html#ac1c96bf051d401dc7a4fcc7948031b05", null ],
      [ "TreeJumpToItem", "classqel__CGuiWxTree.html#a1b28ef9c60e0c6f2df4b958e2806e159", null ]
    ] ]
];