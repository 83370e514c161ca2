var searchData=
[
  ['the_20contract_27s_20interfaces_0',['The contract&apos;s interfaces',['../group__contract.html',1,'']]],
  ['the_20engine_20layer_1',['The engine layer',['../group__engine.html',1,'']]],
  ['the_20module_20host_2',['The module host',['../group__modhost.html',1,'']]],
  ['the_20testing_20kit_3',['The testing kit',['../group__testing.html',1,'']]],
  ['the_20tree_20facade_4',['The tree facade',['../group__facade.html',1,'']]]
];
