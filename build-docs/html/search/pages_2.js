var searchData=
[
  ['writing_20a_20module_0',['Writing a module',['../md_modules.html',1,'']]]
];
