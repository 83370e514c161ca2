#!/bin/sh
# Instructions per operation of the string and lookup pairs, under callgrind,
# so that a regression shows on a noisy machine.
#
#   bench/callgrind.sh            (build dir: build/bench, QEL_BENCH_BUILD
#                                  overrides)
#
# Builds qel_bench_callgrind (Release), runs each case with a fixed number of
# operations under valgrind --tool=callgrind, collecting only inside the loop
# function qel_BenchLoop, subtracts a run with zero operations, and prints
# instructions per operation. Tree cases start a wxApp: under xvfb-run -a
# when DISPLAY is unset. Deterministic: the same build gives the same counts.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh" bench memcheck
build=${QEL_BENCH_BUILD:-$root/build/bench}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQEL_BUILD_BENCH=ON \
  -DQEL_BUILD_TESTS=OFF -DQEL_BUILD_EXAMPLES=OFF >/dev/null
cmake --build "$build" -j6 --target qel_bench_callgrind >/dev/null
driver=$build/bench/qel_bench_callgrind
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
gui=""
[ -n "${DISPLAY:-}" ] || gui="xvfb-run -a"

# Instructions counted inside qel_BenchLoop: ir <wrapper> <op> <kind> <bytes> <count>
ir() {
  wrap=$1; shift
  f=$out/cg.$$.$(date +%s%N)
  $wrap valgrind --tool=callgrind --toggle-collect=qel_BenchLoop \
    --callgrind-out-file="$f" "$driver" "$@" >/dev/null 2>&1
  sed -n 's/^summary: *\([0-9]*\).*/\1/p; s/^totals: *\([0-9]*\).*/\1/p' "$f" | head -1
}

base_text=$(ir "" text2wx-ours ascii 16 0)
base_tree=$(ir "$gui" lookup-ours ascii 1 0)
printf '%-22s %-6s %8s %10s %14s\n' op kind bytes ops instr/op
row() {
  wrap=$1 base=$2 op=$3 kind=$4 bytes=$5 count=$6
  total=$(ir "$wrap" "$op" "$kind" "$bytes" "$count")
  printf '%-22s %-6s %8s %10s %14s\n' "$op" "$kind" "$bytes" "$count" \
    "$(( (total - base) / count ))"
}
for op in text2wx-ours text2wx-fromutf8 wx2text-ours wx2text-utf8str; do
  row "" "$base_text" $op ascii 16 20000
  row "" "$base_text" $op ascii 256 5000
  row "" "$base_text" $op ascii 65536 20
  row "" "$base_text" $op mixed 16 20000
  row "" "$base_text" $op mixed 256 5000
  row "" "$base_text" $op mixed 65536 20
done
# Tree cases: <bytes> is the number of children under the root.
ops="lookup-ours lookup-raw"
"$driver" 2>&1 | grep -q lookup-shipped && ops="$ops lookup-shipped"
for op in $ops; do row "$gui" "$base_tree" $op - 1 100000; done
ops="childidx-cookie childidx-naive"
"$driver" 2>&1 | grep -q childidx-shipped && ops="$ops childidx-shipped"
for op in $ops; do row "$gui" "$base_tree" $op - 1000 20; done
