var indexSectionsWithContent =
{
  0: "abcdefghiklmnopqrstuw~",
  1: "chq",
  2: "cgsu",
  3: "abcdefghilmnopqrstuw~",
  4: "abdfiklmnpqs",
  5: "q",
  6: "kqs",
  7: "kq",
  8: "q",
  9: "t",
  10: "iqw"
};

var indexSectionNames =
{
  0: "all",
  1: "classes",
  2: "files",
  3: "functions",
  4: "variables",
  5: "typedefs",
  6: "enums",
  7: "enumvalues",
  8: "defines",
  9: "groups",
  10: "pages"
};

var indexSectionLabels =
{
  0: "All",
  1: "Classes",
  2: "Files",
  3: "Functions",
  4: "Variables",
  5: "Typedefs",
  6: "Enumerations",
  7: "Enumerator",
  8: "Macros",
  9: "Modules",
  10: "Pages"
};

