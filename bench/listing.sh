#!/bin/sh
# Builds the Release listing benchmark and runs it: the editor's own frame,
# shown, lists one folder of each given size (default 20000 and 300000
# entries; bench/bench_listing.cpp says what it prints). Build dir:
# build/release (the release preset; QEL_BENCH_BUILD overrides). Runs under
# xvfb-run -a when DISPLAY is unset.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QEL_BENCH_BUILD:-$root/build/release}
if [ -z "${QEL_BENCH_BUILD:-}" ]; then
  (cd "$root" && cmake --preset release >/dev/null)
else
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQEL_BUILD_BENCH=ON \
    -DQEL_BUILD_EXAMPLES=ON -DQEL_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" -j6 --target qel_bench_listing >/dev/null
if [ -n "${DISPLAY:-}" ]; then
  exec "$build/bench/qel_bench_listing" "$@"
fi
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bench/qel_bench_listing" "$@"
