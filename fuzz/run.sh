#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz/ and runs each one for the
# given number of seconds (default 60) on a scratch copy of its seed corpus,
# so the committed corpus never grows. Prints the executions per target and
# whether anything was found; findings are kept in build-fuzz/findings/ and
# make the script exit non-zero.
#
#   fuzz/run.sh [seconds]
set -euo pipefail

seconds=${1:-60}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/deps.sh" fuzz || exit 2
build=$root/build-fuzz
jobs=${QEL_FUZZ_BUILD_JOBS:-6}
targets=(fuzz_utf8_to_utf16 fuzz_utf16_to_utf8 fuzz_roundtrip fuzz_icu_diff fuzz_icu_diff_portable)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DQEL_BUILD_FUZZ=ON -DQEL_BUILD_TESTS=OFF -DQEL_BUILD_EXAMPLES=OFF \
  -DQEL_BUILD_BENCH=OFF -DQEL_WERROR=ON >"$scratch/configure.log" 2>&1 ||
  { cat "$scratch/configure.log"; exit 2; }
cmake --build "$build" -j"$jobs" --target "${targets[@]}" >"$scratch/build.log" 2>&1 ||
  { cat "$scratch/build.log"; exit 2; }
findings=$build/findings
mkdir -p "$findings"

status=0
for target in "${targets[@]}"; do
  seeds=$root/fuzz/corpus/${target%_portable}
  corpus=$scratch/$target
  mkdir -p "$corpus"
  cp "$seeds"/* "$corpus"/
  log=$scratch/$target.log
  found=no
  if ! (cd "$scratch" && "$build/fuzz/$target" -max_total_time="$seconds" \
      -timeout=10 -print_final_stats=1 -artifact_prefix="$findings/$target-" \
      "$corpus" >"$log" 2>&1); then
    found=yes
    status=1
    cp "$log" "$findings/$target.log"
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n1)
  if [[ -z $runs ]]; then  # a finding ends the run before the final stats
    runs=$(grep -o '^#[0-9]*' "$log" | tail -n1 | tr -d '#')
  fi
  printf '%-24s %12s executions in %ss   finding: %s\n' "$target" "${runs:-?}" "$seconds" "$found"
done
if [[ $status -ne 0 ]]; then
  echo "findings and logs: $findings"
fi
exit $status
