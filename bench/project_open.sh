#!/bin/sh
# Builds the Release editor and the plain tree, then opens generated
# projects in both, side by side (bench/project_open.py; its options pass
# through, e.g. --sizes 1000,10000 --wide 0 --reps 1 --markdown).
# Build dir: build/release (the release preset; QEL_BENCH_BUILD overrides).
# Generated projects are kept in <build dir>/projects. Runs under
# xvfb-run -a when DISPLAY is unset. QEL_BENCH_SCRIPT names another
# script of bench/ to run the same way (bench/long_line.sh does).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QEL_BENCH_BUILD:-$root/build/release}
if [ -z "${QEL_BENCH_BUILD:-}" ]; then
  (cd "$root" && cmake --preset release >/dev/null)
else
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQEL_BUILD_BENCH=ON \
    -DQEL_BUILD_EXAMPLES=ON -DQEL_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" -j6 --target qel_editor qel_bench_plaintree >/dev/null
if [ -n "${DISPLAY:-}" ]; then
  exec python3 "$root/bench/${QEL_BENCH_SCRIPT:-project_open.py}" --build "$build" "$@"
fi
exec xvfb-run -a -s "-screen 0 1280x1024x24" \
  python3 "$root/bench/${QEL_BENCH_SCRIPT:-project_open.py}" --build "$build" "$@"
