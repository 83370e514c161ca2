var structqel__CUtilRttiDesc =
[
    [ "m_TypeName", "structqel__CUtilRttiDesc.html#ab6c287f96ae69fb5de70d0c835dd5104", null ]
];