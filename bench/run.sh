#!/bin/sh
# Builds the Release benchmarks, runs the suite and prints the pair table.
#
#   bench/run.sh [--reps N] [--naive-full] [extra Google Benchmark flags]
#
#   --reps N        repetitions per benchmark (default 5); the table shows
#                   medians over them
#   --naive-full    also walk 100,000 children with the naive facade (one
#                   iteration per repetition, several seconds each)
# The string bridge is measured once per converter path this machine runs
# (QEL_SYS_UNICODE_PATH forces each through the shipped library), each in a
# table of its own; QEL_BENCH_PATHS="avx2 sse2" limits the paths.
# Build dir: build/bench at the top of the tree (QEL_BENCH_BUILD overrides).
# The JSON of each group is left in <build dir>/bench-<group>.json, the
# console output in <build dir>/bench.txt. Runs under
# xvfb-run -a when DISPLAY is unset.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh" bench
build=${QEL_BENCH_BUILD:-$root/build/bench}
reps=5
extra=""
while [ $# -gt 0 ]; do
  case $1 in
    --reps) reps=$2; shift 2 ;;
    --naive-full) extra="$extra --qel_naive_full"; shift ;;
    *) extra="$extra $1"; shift ;;
  esac
done

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQEL_BUILD_BENCH=ON \
  -DQEL_BUILD_TESTS=OFF -DQEL_BUILD_EXAMPLES=OFF >/dev/null
cmake --build "$build" -j6 --target qel_bench qel_bench_unicode >/dev/null

run=""
[ -n "${DISPLAY:-}" ] || run="xvfb-run -a"
# One process per group: the tree and binding timings depend on the heap a
# process has built up, so no group inherits another's.
: >"$build/bench.txt"
jsons=""
for group in tree:'^(Lookup|ChildIdx|Walk)/' \
             bind:'^(Bind|BindAppend|Memory)/' ptr:'^(Ptr|Eye[A-Za-z]*)/'; do
  name=${group%%:*}
  # shellcheck disable=SC2086
  $run "$build/bench/qel_bench" --benchmark_filter="${group#*:}" \
    --benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true \
    --benchmark_out="$build/bench-$name.json" --benchmark_out_format=json \
    $extra >>"$build/bench.txt" 2>&1 || { tail -20 "$build/bench.txt"; exit 1; }
  jsons="$jsons $build/bench-$name.json"
done
# The bridge, once per path (short repetitions: about 500 cases a path).
paths=${QEL_BENCH_PATHS:-$("$build/bench/qel_bench_unicode" --qel_paths)}
strings=""
for path in $paths; do
  # shellcheck disable=SC2086
  QEL_SYS_UNICODE_PATH=$path $run "$build/bench/qel_bench" \
    --benchmark_filter='^(TextToWx|WxToText)/' --benchmark_min_time=0.1 \
    --benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true \
    --benchmark_out="$build/bench-strings-$path.json" --benchmark_out_format=json \
    $extra >>"$build/bench.txt" 2>&1 || { tail -20 "$build/bench.txt"; exit 1; }
  strings="$strings $build/bench-strings-$path.json"
done
# The converter's kernels, each path of this machine forced in turn (short
# repetitions: 660 cases on a machine with four paths).
"$build/bench/qel_bench_unicode" --benchmark_repetitions="$reps" --benchmark_min_time=0.1 \
  --benchmark_report_aggregates_only=true --benchmark_out="$build/bench-kernels.json" \
  --benchmark_out_format=json >>"$build/bench.txt" 2>&1 ||
  { tail -20 "$build/bench.txt"; exit 1; }
jsons="$jsons $build/bench-kernels.json"

echo "machine: $(nproc) threads, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(c++ --version | head -1)"
echo "medians of $reps repetitions, CPU time per operation"
# shellcheck disable=SC2086
python3 "$root/bench/report.py" $jsons
for json in $strings; do
  path=${json##*/bench-strings-}
  echo
  echo "string bridge, converter path ${path%.json} (QEL_SYS_UNICODE_PATH=${path%.json})"
  # shellcheck disable=SC2086
  python3 "$root/bench/report.py" "$json" --strings
done
