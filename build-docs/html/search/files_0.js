var searchData=
[
  ['comp_5fapi_2eh_0',['comp_api.h',['../comp__api_8h.html',1,'']]],
  ['comp_5fobj_2eh_1',['comp_obj.h',['../comp__obj_8h.html',1,'']]]
];
