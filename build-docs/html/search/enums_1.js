var searchData=
[
  ['qel_5feguiinterfprecedence_0',['qel_EGuiInterfPrecedence',['../gui__interf__module_8h.html#a59fcc2d854b4378794a2d53e623433a4',1,'gui_interf_module.h']]]
];
