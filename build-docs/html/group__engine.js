var group__engine =
[
    [ "comp_api.h", "comp__api_8h.html", null ],
    [ "comp_obj.h", "comp__obj_8h.html", null ],
    [ "sys_api.h", "sys__api_8h.html", null ],
    [ "sys_assert.h", "sys__assert_8h.html", null ],
    [ "sys_heap.h", "sys__heap_8h.html", null ],
    [ "sys_string.h", "sys__string_8h.html", null ],
    [ "sys_unicode.h", "sys__unicode_8h.html", null ],
    [ "sys_versioncheck.h", "sys__versioncheck_8h.html", null ],
    [ "util_allocator.h", "util__allocator_8h.html", null ],
    [ "util_api.h", "util__api_8h.html", null ],
    [ "util_array.h", "util__array_8h.html", null ],
    [ "util_eye.h", "util__eye_8h.html", null ],
    [ "util_eyebase.h", "util__eyebase_8h.html", null ],
    [ "util_ownarray.h", "util__ownarray_8h.html", null ],
    [ "util_ptr.h", "util__ptr_8h.html", null ],
    [ "util_ptrarray.h", "util__ptrarray_8h.html", null ],
    [ "util_ptrbase.h", "util__ptrbase_8h.html", null ],
    [ "util_rtti.h", "util__rtti_8h.html", null ],
    [ "util_set.h", "util__set_8h.html", null ],
    [ "util_snk.h", "util__snk_8h.html", null ],
    [ "util_str.h", "util__str_8h.html", null ],
    [ "qel_CCompObj", "classqel__CCompObj.html", [
      [ "qel_CCompObj", "classqel__CCompObj.html#a903bc3814656bb2c56b0cf369e6e9617", null ],
      [ "operator=", "classqel__CCompObj.html#a85b24dc905da8c69af4d5073ebc9e635", null ],
      [ "RttiTypeName", "classqel__CCompObj.html#acad029e779ecfe85ac4fa5bfe5ab1c8e", null ],
      [ "RttiCast", "classqel__CCompObj.html#ae79a5d1408749baa27ae9b7cc111a400", null ]
    ] ],
    [ "qel_CUtilHeapRoute", "structqel__CUtilHeapRoute.html", [
      [ "Get", "structqel__CUtilHeapRoute.html#a50f0d70cd0b3b447dc956317792858c7", null ],
      [ "Put", "structqel__CUtilHeapRoute.html#ab0b25f79d2babe414b41a2cb78183787", null ],
      [ "GetAligned", "structqel__CUtilHeapRoute.html#ac73fe1a96dbc7185002bd401afb99aa3", null ],
      [ "PutAligned", "structqel__CUtilHeapRoute.html#afa4412d62e5535d7b73e531980952707", null ],
      [ "OrThrow", "structqel__CUtilHeapRoute.html#ab786648e583907ce5c955646434e31fd", null ],
      [ "OrNull", "structqel__CUtilHeapRoute.html#a4fd2da62f95c9a855cf2978c1506f31c", null ]
    ] ],
    [ "qel_CUtilArray< T >", "classqel__CUtilArray.html", [
      [ "GetCnt", "classqel__CUtilArray.html#a1090b32528aecf03a4ec54d250fa05eb", null ],
      [ "operator[]", "classqel__CUtilArray.html#a1b0d7617794ed5a86b19e29fe5c0c1e3", null ],
      [ "operator[]", "classqel__CUtilArray.html#ac96fc4932c7e2519a4088289f59d0ad4", null ],
      [ "InsertBack", "classqel__CUtilArray.html#a3541203aff0a88a96c56ac750cc4e810", null ],
      [ "Clear", "classqel__CUtilArray.html#acfefe01e74eb894143164830da9e0bc9", null ]
    ] ],
    [ "qel_CUtilEye< T >", "classqel__CUtilEye.html", [
      [ "qel_CUtilEye", "classqel__CUtilEye.html#a9c9f20e80f4bbc5c2fe16b04729a861f", null ],
      [ "qel_CUtilEye", "classqel__CUtilEye.html#abebf88f29b704992fd47f8a0501ebe30", null ],
      [ "operator=", "classqel__CUtilEye.html#ac379479419b85ef9210e1ecf31c9a7f6", null ],
      [ "operator=", "classqel__CUtilEye.html#a54a4c6bb8b745312b9410e2768d42b57", null ],
      [ "operator T*", "classqel__CUtilEye.html#a6d8982b235e82a37bdee11a1349f43e4", null ],
      [ "operator->", "classqel__CUtilEye.html#a4ae10610d48214567551869014478314", null ],
      [ "EyeRefNotifDisconnect", "classqel__CUtilEye.html#a1f4cc566af1984cf9b81f813d053f255", null ]
    ] ],
    [ "qel_CUtilEyeBase", "classqel__CUtilEyeBase.html", [
      [ "qel_CUtilEyeBase", "classqel__CUtilEyeBase.html#a1384df185ed029bb21b81de6b51a9027", null ],
      [ "~qel_CUtilEyeBase", "classqel__CUtilEyeBase.html#a8d9d2a11c8cfb5403ca8d042ca6c2e42", null ],
      [ "operator=", "classqel__CUtilEyeBase.html#aec60213a1b5a366efcab05d1a4223972", null ]
    ] ],
    [ "qel_CUtilEyeRef", "classqel__CUtilEyeRef.html", [
      [ "qel_CUtilEyeRef", "classqel__CUtilEyeRef.html#a8425d0491776d11b0a6a2066ed47ba2c", null ],
      [ "qel_CUtilEyeRef", "classqel__CUtilEyeRef.html#a33e579d38b1ee1cb26d013ff731151b8", null ],
      [ "~qel_CUtilEyeRef", "classqel__CUtilEyeRef.html#a094e0dfde1f7ca28afa2048b4ff2d409", null ],
      [ "qel_CUtilEyeRef", "classqel__CUtilEyeRef.html#a3a689e45c963323ae3d37f15cc90a1b2", null ],
      [ "operator=", "classqel__CUtilEyeRef.html#a67dd7f4f677e1b920e46d3a73366f8b0", null ],
      [ "EyeAttachTo", "classqel__CUtilEyeRef.html#aa44f59fd418221e5a418395caeb52d4a", null ],
      [ "EyeGetBase", "classqel__CUtilEyeRef.html#a539376ec2c6b372ec2706fd1f3a97321", null ],
      [ "EyeRefNotifDisconnect", "classqel__CUtilEyeRef.html#a71e73f7ff2ab168decae66f39446e7e3", null ],
      [ "EyeLink", "classqel__CUtilEyeRef.html#a768b7cb4c4a0d3ad5e7b7b53a2d90c39", null ],
      [ "EyeUnlink", "classqel__CUtilEyeRef.html#adcf84af7d40b07bf99e216f716d960b8", null ]
    ] ],
    [ "qel_CUtilOwnArray< T >", "classqel__CUtilOwnArray.html", [
      [ "qel_CUtilOwnArray", "classqel__CUtilOwnArray.html#a14aef0776228d338d2f67fe5ae8c24e7", null ],
      [ "~qel_CUtilOwnArray", "classqel__CUtilOwnArray.html#a3c7a5d601d76ce288b255477bf508a31", null ],
      [ "Alloc", "classqel__CUtilOwnArray.html#a4d7c4aa4fbf2376377bbac73fa10944a", null ],
      [ "operator T*", "classqel__CUtilOwnArray.html#aa3f0c7da5fa7968cd38ce3354185fa94", null ]
    ] ],
    [ "qel_CUtilPtr< T >", "classqel__CUtilPtr.html", [
      [ "qel_CUtilPtr", "classqel__CUtilPtr.html#abdeb22f071ff733b5afe736854dd3367", null ],
      [ "qel_CUtilPtr", "classqel__CUtilPtr.html#a58af3cfbc746f695ff6b8ace18c7aaea", null ],
      [ "qel_CUtilPtr", "classqel__CUtilPtr.html#a58beb7a93e6bd7743f70e53e5ea1076f", null ],
      [ "qel_CUtilPtr", "classqel__CUtilPtr.html#a92c85290e78a90815b16259ba5862a54", null ],
      [ "~qel_CUtilPtr", "classqel__CUtilPtr.html#a18c3701767b579e4ef2f6daf25c12244", null ],
      [ "operator=", "classqel__CUtilPtr.html#a2f1d1074b7733f5a09478e9cc6790895", null ],
      [ "operator=", "classqel__CUtilPtr.html#aee203607ae73277eed2b87966e5b22b9", null ],
      [ "operator=", "classqel__CUtilPtr.html#a76b97b47b21f5a3692899e24d8e88904", null ],
      [ "operator T*", "classqel__CUtilPtr.html#a259f16a3f4427882372a12088a4f51f2", null ],
      [ "operator->", "classqel__CUtilPtr.html#abca62807da1741a1a038e4a683f5e98f", null ]
    ] ],
    [ "qel_CUtilPtrArrayBase", "classqel__CUtilPtrArrayBase.html", [
      [ "qel_CUtilPtrArrayBase", "classqel__CUtilPtrArrayBase.html#abd646026dada2db895e4e56b0d1e14e0", null ],
      [ "operator=", "classqel__CUtilPtrArrayBase.html#a06c28cf7a4b9e1fbd63cba2408bcf1f6", null ],
      [ "InsertBack", "classqel__CUtilPtrArrayBase.html#afacaa593704106e66c0ec4b58891366f", null ],
      [ "GetCnt", "classqel__CUtilPtrArrayBase.html#a0323c872e6ec448dd34ee31619f8b43f", null ],
      [ "GetAt", "classqel__CUtilPtrArrayBase.html#a5a017d95b0136c32ed264459006765dd", null ]
    ] ],
    [ "qel_CUtilPtrArray< T >", "classqel__CUtilPtrArray.html", [
      [ "InsertBack", "classqel__CUtilPtrArray.html#a9d4cceba067f7fd2b48da8d947ffba72", null ],
      [ "GetAt", "classqel__CUtilPtrArray.html#a2b43ec048db9fccd0ed0dcd261e33706", null ]
    ] ],
    [ "qel_CUtilPtrBase", "classqel__CUtilPtrBase.html", [
      [ "qel_CUtilPtrBase", "classqel__CUtilPtrBase.html#af8cf67b51236054492856089d6ce3685", null ],
      [ "operator=", "classqel__CUtilPtrBase.html#adf5425be0f661bb56edcd0ad3664e8ed", null ],
      [ "RefCntGotDownToZero", "classqel__CUtilPtrBase.html#a2470c8b116bf1b979ca30b3d4166de72", null ],
      [ "RefCntGet", "classqel__CUtilPtrBase.html#a3b562081769d9660b8038d9bfe9c0b2d", null ],
      [ "RefAddOf", "classqel__CUtilPtrBase.html#a9e4c5b2c4e3a4f67be85d110716572a1", null ],
      [ "RefReleaseOf", "classqel__CUtilPtrBase.html#af50350ba833c0d793cc37c763a52c10c", null ],
      [ "RefAddReleaseOf", "classqel__CUtilPtrBase.html#aee633b5899b4408babd3e2e7302459ff", null ]
    ] ],
    [ "qel_CUtilRttiDesc", "structqel__CUtilRttiDesc.html", [
      [ "m_TypeName", "structqel__CUtilRttiDesc.html#ab6c287f96ae69fb5de70d0c835dd5104", null ]
    ] ],
    [ "qel_CUtilRttiBase", "classqel__CUtilRttiBase.html", [
      [ "qel_CUtilRttiBase", "classqel__CUtilRttiBase.html#a1577d56f8f2b53d1f6df836b88ebd22f", null ],
      [ "operator=", "classqel__CUtilRttiBase.html#adeb97dd9145ddb92a3f44cd1b011f5d6", null ],
      [ "RttiTypeName", "classqel__CUtilRttiBase.html#a49f512a196e1b1c1da92ab0dc384f770", null ],
      [ "RttiCast", "classqel__CUtilRttiBase.html#a5b9a0254465da495049da9e2a83964e7", null ]
    ] ],
    [ "qel_CUtilSet< T >", "classqel__CUtilSet.html", [
      [ "Insert", "classqel__CUtilSet.html#a9ab66a51bee20cf3b91e35fb838f38da", null ],
      [ "Has", "classqel__CUtilSet.html#aa39fe2c34634020cf76d944f15469bb3", null ],
      [ "GetCnt", "classqel__CUtilSet.html#ad2978b76e27511c105b3fe9225ad8042", null ],
      [ "GetAt", "classqel__CUtilSet.html#aa1e507fd458101d3f74dbe48976490b9", null ]
    ] ],
    [ "qel_CUtilSnkChunk", "classqel__CUtilSnkChunk.html", [
      [ "qel_CUtilSnkChunk", "classqel__CUtilSnkChunk.html#a670cffea1f36a449434b6d0f95c72f13", null ],
      [ "qel_CUtilSnkChunk", "classqel__CUtilSnkChunk.html#af1a19f5931c33f33d6023be1688a2093", null ],
      [ "operator=", "classqel__CUtilSnkChunk.html#a8f1ea296eafa062af8fd3221dfe12898", null ],
      [ "GetName", "classqel__CUtilSnkChunk.html#ae49361c5379cede0f07d27648cd9c9a6", null ],
      [ "SetName", "classqel__CUtilSnkChunk.html#a666dfb5266c7059dc27ab91b40c704ce", null ],
      [ "GetData", "classqel__CUtilSnkChunk.html#aae906a684993e687c6a2e244b5f46685", null ],
      [ "GetSize", "classqel__CUtilSnkChunk.html#a3c2d04ea49785813610025f465560f24", null ],
      [ "SetData", "classqel__CUtilSnkChunk.html#a0de4fd398621cd7a59ec672b030a2a43", null ]
    ] ],
    [ "qel_CUtilSnkWork", "classqel__CUtilSnkWork.html", [
      [ "CreateChunkCopy", "classqel__CUtilSnkWork.html#a110f16a86d019a9487df245d39ed3fab", null ]
    ] ],
    [ "qel_CUtilStr", "classqel__CUtilStr.html", [
      [ "qel_CUtilStr", "classqel__CUtilStr.html#a0c71565ff137fb15f505ec550e982d2f", null ],
      [ "qel_CUtilStr", "classqel__CUtilStr.html#a545474b04b8613e5d5c6211c23925f2c", null ],
      [ "operator=", "classqel__CUtilStr.html#a3c16459e7b430ffcaa875e9ef6858e8c", null ],
      [ "operator=", "classqel__CUtilStr.html#a1fa0491cb7b7032a6d60c9b2ba2cb3dc", null ],
      [ "GetChars", "classqel__CUtilStr.html#aaa0cbb71ee429d0aa57d8e031a0e7230", null ],
      [ "GetLen", "classqel__CUtilStr.html#ae68109e99c7080ea57598fa7462dd499", null ],
      [ "operator==", "classqel__CUtilStr.html#a7c3fc02e8560a0c7d8b784d74b452e49", null ],
      [ "operator!=", "classqel__CUtilStr.html#adc37fd4630ffa940b91fb3a64ca99deb", null ],
      [ "operator<", "classqel__CUtilStr.html#af504b6d3359753af74dc3ba66189756a", null ]
    ] ],
    [ "qel_CUtilStrBuf", "classqel__CUtilStrBuf.html", [
      [ "qel_CUtilStrBuf", "classqel__CUtilStrBuf.html#a30f1cb784606415c619a81241f118719", null ],
      [ "Append", "classqel__CUtilStrBuf.html#a8e69d58958898aa12ecec5478697c033", null ],
      [ "GetChars", "classqel__CUtilStrBuf.html#a4cd1b66ba6c287fb64fc45608de03a42", null ],
      [ "GetLen", "classqel__CUtilStrBuf.html#af03081235767e2c5c3e6301217eb199c", null ]
    ] ]
];