var searchData=
[
  ['qel_5fkguiinterfprecedencefallback_0',['qel_kGuiInterfPrecedenceFallback',['../gui__interf__module_8h.html#a59fcc2d854b4378794a2d53e623433a4a3530198151dc2a6ef1dca34362f00885',1,'gui_interf_module.h']]],
  ['qel_5fkguiinterfprecedencegeneral_1',['qel_kGuiInterfPrecedenceGeneral',['../gui__interf__module_8h.html#a59fcc2d854b4378794a2d53e623433a4adc84bf501b4109ee586a69e9d6820ac1',1,'gui_interf_module.h']]],
  ['qel_5fkguiinterfprecedencespecific_2',['qel_kGuiInterfPrecedenceSpecific',['../gui__interf__module_8h.html#a59fcc2d854b4378794a2d53e623433a4a61d9b544967a088abb74e7f53075c95c',1,'gui_interf_module.h']]]
];
