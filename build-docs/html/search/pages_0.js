var searchData=
[
  ['implementing_20the_20tree_20facade_0',['Implementing the tree facade',['../md_facade.html',1,'']]]
];
