#!/usr/bin/env bash
# The API reference: Doxygen over the public headers as they install, into
# build/docs/html/ (open build/docs/html/index.html). Any Doxygen warning (an
# undocumented public class or operation, a broken reference) fails the run.
# Usage: scripts/docs.sh
#   QEL_DOCS_BUILD_DIR  an existing CMake build tree to stage the headers from
#                       (CI passes build/dev); default: a library-only build
#                       in build/docs/build
#   QEL_DOCS_STRICT     FAIL_ON_WARNINGS (default: list every warning, then
#                       fail), YES (stop at the first) or NO (warn only)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/build/docs
build=${QEL_DOCS_BUILD_DIR:-$out/build}

bash "$root/scripts/deps.sh" docs

# The headers exactly as the -dev package holds them: the dev component's
# install, so internal headers stay out and new public ones come in.
if [[ ! -f $build/CMakeCache.txt ]]; then
  env -u CFLAGS -u CXXFLAGS -u LDFLAGS cmake -S "$root" -B "$build" \
    -DCMAKE_BUILD_TYPE=Release -DQEL_BUILD_TESTS=OFF \
    -DQEL_BUILD_EXAMPLES=OFF -DQEL_BUILD_BENCH=OFF -DQEL_BUILD_FUZZ=OFF >/dev/null
fi
cmake --build "$build" -j "${QEL_JOBS:-6}" >/dev/null
stage=$out/stage
rm -rf "$stage" "$out/html"
cmake --install "$build" --component dev --prefix "$stage" >/dev/null

version=$(sed -n 's/^project(qelcore VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
# Messages name the headers in src/, where they are edited.
{ QEL_DOCS_INPUT=$stage/include/qelcore QEL_DOCS_OUTPUT=$out \
    QEL_DOCS_FILTER="$root/docs/doxygen_filter.py" \
    QEL_DOCS_MAINPAGE="$root/docs/api_mainpage.md" \
    QEL_DOCS_PAGES="$root/docs/modules.md $root/docs/facade.md $root/docs/api_groups.dox $root/docs/api_examples.dox" \
    QEL_DOCS_EXAMPLES="$root/examples/modules" QEL_DOCS_PAGES_DIR="$root/docs" \
    QEL_DOCS_STRICT=${QEL_DOCS_STRICT:-FAIL_ON_WARNINGS} QEL_DOCS_VERSION=$version \
    doxygen "$root/docs/Doxyfile" 2>&1 1>&3 |
    sed "s|$stage/include/qelcore/|src/|g" >&2; } 3>&1
echo "docs: $out/html/index.html"
