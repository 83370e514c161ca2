#!/usr/bin/env bash
# Runs every test that needs no display (ctest -LE gui) under Valgrind's
# memcheck, on a Debug build in build/memcheck (or $QEL_MEMCHECK_BUILD_DIR).
# A test fails on any memory error and on any leak that memcheck calls
# definite or indirect; tests/valgrind.supp holds the known false reports of
# the system libraries, if any.
# Usage: scripts/memcheck.sh [ctest selection args, e.g. -R reliability]
# QEL_MEMCHECK_EXCLUDE is the label regex left out (default: gui); use
# 'gui|slow' to skip the exhaustive converter runs, which take minutes here.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh" memcheck
build=${QEL_MEMCHECK_BUILD_DIR:-$root/build/memcheck}
command -v valgrind >/dev/null || { echo "memcheck: valgrind not found" >&2; exit 2; }

env -u CFLAGS -u CXXFLAGS -u LDFLAGS cmake -S "$root" -B "$build" \
  -DCMAKE_BUILD_TYPE=Debug -DQEL_BUILD_TESTS=ON -DQEL_BUILD_EXAMPLES=OFF \
  -DQEL_BUILD_BENCH=OFF -DQEL_BUILD_FUZZ=OFF \
  -DCMAKE_CXX_FLAGS= -DCMAKE_C_FLAGS= >/dev/null
cmake --build "$build" -j "${QEL_JOBS:-6}"

vg=(valgrind --tool=memcheck --error-exitcode=1 --leak-check=full
    --errors-for-leak-kinds=definite,indirect --show-leak-kinds=definite,indirect
    --track-origins=yes --num-callers=30 --quiet)
if [[ -s $root/tests/valgrind.supp ]]; then
  vg+=("--suppressions=$root/tests/valgrind.supp")
fi

# Each test's own command (as ctest lists it) runs under memcheck, in the
# test's working directory.
cd "$build"
ctest -LE "${QEL_MEMCHECK_EXCLUDE:-gui}" "$@" --show-only=json-v1 >"$build/memcheck-tests.json"
mapfile -t rows < <(python3 - "$build/memcheck-tests.json" <<'PY'
import json, shlex, sys
for t in json.load(open(sys.argv[1]))["tests"]:
    wd = next((p["value"] for p in t.get("properties", [])
               if p["name"] == "WORKING_DIRECTORY"), ".")
    print(t["name"] + "\t" + wd + "\t" + shlex.join(t["command"]))
PY
)
failed=()
for row in "${rows[@]}"; do
  IFS=$'\t' read -r name wd cmd <<<"$row"
  eval "command=($cmd)"
  log=$build/memcheck-$name.log
  if (cd "$wd" && "${vg[@]}" "${command[@]}") >"$log" 2>&1; then
    echo "memcheck: $name: clean"
  else
    echo "memcheck: $name: FAILED (log: $log)"
    tail -n 40 "$log"
    failed+=("$name")
  fi
done
echo "memcheck: ${#rows[@]} test programs, ${#failed[@]} failed${failed:+: ${failed[*]}}"
(( ${#rows[@]} > 0 && ${#failed[@]} == 0 ))
