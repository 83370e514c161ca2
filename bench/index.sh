#!/bin/sh
# Builds the Release name-index benchmark (bench/bench_index.cpp) and runs
# it on generated projects of empty files (bench/gen_project.py --empty):
# by default 100,000 and 1,000,000 files. Usage: bench/index.sh [N...]
# Build dir: build/release (QEL_BENCH_BUILD overrides); the projects are
# kept in <build dir>/projects/names_<N>.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QEL_BENCH_BUILD:-$root/build/release}
if [ -z "${QEL_BENCH_BUILD:-}" ]; then
  (cd "$root" && cmake --preset release >/dev/null)
fi
cmake --build "$build" -j6 --target qel_bench_index >/dev/null
[ $# -gt 0 ] || set -- 100000 1000000
for n in "$@"; do
  project=$build/projects/names_$n
  if [ ! -d "$project" ]; then
    python3 "$root/bench/gen_project.py" "$project" --files "$n" --empty
  fi
  echo "== $n files"
  "$build/bench/qel_bench_index" "$project"
done
