/*
 @licstart  The following is the entire license notice for the JavaScript code in this file.

 The MIT License (MIT)

 Copyright (C) 1997-2020 by Dimitri van Heesch

 Permission is hereby granted, free of charge, to any person obtaining a copy of this software
 and associated documentation files (the "Software"), to deal in the Software without restriction,
 including without limitation the rights to use, copy, modify, merge, publish, distribute,
 sublicense, and/or sell copies of the Software, and to permit persons to whom the Software is
 furnished to do so, subject to the following conditions:

 The above copyright notice and this permission notice shall be included in all copies or
 substantial portions of the Software.

 THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR IMPLIED, INCLUDING
 BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND
 NONINFRINGEMENT. IN NO EVENT SHALL THE AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM,
 DAMAGES OR OTHER LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM,
 OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE SOFTWARE.

 @licend  The above is the entire license notice for the JavaScript code in this file
*/
var NAVTREE =
[
  [ "qelcore", "index.html", [
    [ "qelcore API reference", "index.html", [
      [ "The smallest complete module", "index.html#autotoc_md1", null ],
      [ "Where to go next", "index.html#autotoc_md2", null ],
      [ "The classes, by role", "index.html#autotoc_md3", null ]
    ] ],
    [ "Writing a module", "md_modules.html", [
      [ "Quick start (about ten minutes)", "md_modules.html#autotoc_md5", [
        [ "1. Install qelcore (once)", "md_modules.html#autotoc_md6", null ],
        [ "2. Write a kind", "md_modules.html#autotoc_md7", null ],
        [ "3. Build and test it", "md_modules.html#autotoc_md8", null ],
        [ "4. Load it in the editor", "md_modules.html#autotoc_md9", null ]
      ] ],
      [ "The rules of a kind", "md_modules.html#autotoc_md10", [
        [ "The entry point and the build check", "md_modules.html#autotoc_md11", null ],
        [ "The detection order", "md_modules.html#autotoc_md12", null ],
        [ "Who does what with a tree item", "md_modules.html#autotoc_md13", null ],
        [ "The order in which the editor calls a view", "md_modules.html#autotoc_md14", null ],
        [ "How a view's window is parented", "md_modules.html#autotoc_md15", null ],
        [ "Self tests", "md_modules.html#autotoc_md16", null ],
        [ "Heap, threads, lifetime", "md_modules.html#autotoc_md17", null ]
      ] ],
      [ "What the CMake package gives a module author", "md_modules.html#autotoc_md18", [
        [ "Resources inside the module", "md_modules.html#autotoc_md19", null ]
      ] ],
      [ "The testing kit", "md_modules.html#autotoc_md20", null ]
    ] ],
    [ "Implementing the tree facade", "md_facade.html", [
      [ "What the item binding relies on", "md_facade.html#autotoc_md22", null ],
      [ "Who does what", "md_facade.html#autotoc_md23", null ],
      [ "Example", "md_facade.html#autotoc_md24", null ],
      [ "The shipped facade", "md_facade.html#autotoc_md25", null ]
    ] ],
    [ "Modules", "modules.html", "modules" ],
    [ "Classes", "annotated.html", [
      [ "Class List", "annotated.html", "annotated_dup" ],
      [ "Class Index", "classes.html", null ],
      [ "Class Hierarchy", "hierarchy.html", "hierarchy" ],
      [ "Class Members", "functions.html", [
        [ "All", "functions.html", "functions_dup" ],
        [ "Functions", "functions_func.html", "functions_func" ],
        [ "Variables", "functions_vars.html", null ],
        [ "Enumerations", "functions_enum.html", null ],
        [ "Enumerator", "functions_eval.html", null ]
      ] ]
    ] ],
    [ "Files", "files.html", [
      [ "File List", "files.html", "files_dup" ],
      [ "File Members", "globals.html", [
        [ "All", "globals.html", null ],
        [ "Functions", "globals_func.html", null ],
        [ "Variables", "globals_vars.html", null ],
        [ "Typedefs", "globals_type.html", null ],
        [ "Enumerations", "globals_enum.html", null ],
        [ "Enumerator", "globals_eval.html", null ],
        [ "Macros", "globals_defs.html", null ]
      ] ]
    ] ],
    [ "Examples", "examples.html", "examples" ]
  ] ]
];

var NAVTREEINDEX =
[
"annotated.html",
"classqel__CGuiTestingEnv.html#a146f3be3bf108bc9f01b515b6d7b635e",
"classqel__CUtilStrBuf.html"
];

var SYNCONMSG = 'click to disable panel synchronisation';
var SYNCOFFMSG = 'click to enable panel synchronisation';