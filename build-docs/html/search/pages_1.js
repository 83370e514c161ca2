var searchData=
[
  ['qelcore_20api_20reference_0',['qelcore API reference',['../index.html',1,'']]]
];
