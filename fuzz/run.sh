#!/usr/bin/env bash
# Builds the fuzz targets with clang in build/fuzz/ and runs each one once per
# converter path this machine has (scalar, sse2, avx2, avx512), for the given
# number of seconds per run (default 60), on a scratch copy of its seed
# corpus, so the committed corpus never grows. Says first what it will run
# and for how long, then prints the executions of each run and whether
# anything was found; findings are kept in build/fuzz/findings/ and make the
# script exit non-zero.
#
#   fuzz/run.sh [seconds per run]
set -euo pipefail

seconds=${1:-60}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/deps.sh" fuzz || exit 2
build=$root/build/fuzz
jobs=${QEL_FUZZ_BUILD_JOBS:-6}
targets=(fuzz_utf8_to_utf16 fuzz_utf16_to_utf8 fuzz_roundtrip fuzz_icu_diff fuzz_wide)
all_paths=(scalar sse2 avx2 avx512)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

echo "fuzz: building ${#targets[@]} targets with clang in $build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DQEL_BUILD_FUZZ=ON -DQEL_BUILD_TESTS=OFF -DQEL_BUILD_EXAMPLES=OFF \
  -DQEL_BUILD_BENCH=OFF -DQEL_WERROR=ON >"$scratch/configure.log" 2>&1 ||
  { cat "$scratch/configure.log"; exit 2; }
cmake --build "$build" -j"$jobs" --target "${targets[@]}" >"$scratch/build.log" 2>&1 ||
  { cat "$scratch/build.log"; exit 2; }
findings=$build/findings
mkdir -p "$findings"

# The paths this machine runs: a target exits with 77 for one it cannot.
paths=()
for path in "${all_paths[@]}"; do
  rc=0
  QEL_SYS_UNICODE_TEST_PATH=$path "$build/fuzz/${targets[0]}" -runs=0 \
    >"$scratch/probe.log" 2>&1 || rc=$?
  case $rc in
    0) paths+=("$path") ;;
    77) ;;
    *) cat "$scratch/probe.log"; exit 2 ;;
  esac
done
runs=$(( ${#targets[@]} * ${#paths[@]} ))
echo "fuzz: $runs runs of ${seconds}s each, about $(( runs * seconds ))s in all"
echo "  targets: ${targets[*]}"
echo "  paths:   ${paths[*]}"

status=0
for target in "${targets[@]}"; do
  for path in "${paths[@]}"; do
    name=$target/$path
    corpus=$scratch/$target-$path
    mkdir -p "$corpus"
    cp "$root/fuzz/corpus/$target"/* "$corpus"/
    log=$scratch/$target-$path.log
    found=no
    if ! (cd "$scratch" && QEL_SYS_UNICODE_TEST_PATH=$path "$build/fuzz/$target" \
        -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$findings/$target-$path-" "$corpus" >"$log" 2>&1); then
      found=yes
      status=1
      cp "$log" "$findings/$target-$path.log"
    fi
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n1)
    if [[ -z $execs ]]; then  # a finding ends the run before the final stats
      execs=$(grep -o '^#[0-9]*' "$log" | tail -n1 | tr -d '#')
    fi
    printf '%-28s %12s executions in %ss   finding: %s\n' "$name" "${execs:-?}" \
      "$seconds" "$found"
  done
done
if [[ $status -ne 0 ]]; then
  echo "findings and logs: $findings"
fi
exit $status
