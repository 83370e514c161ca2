#!/usr/bin/env bash
# Rebuilds libqelcore_gui_interf and compares its ABI with the baseline,
# abi/libqelcore_gui_interf.abi. Fails on any ABI change, compatible ones
# (added functions, a class or virtual table that grew) included: modules
# are built against the baseline and derive from its classes, so a change is
# made on purpose, with abi/update.sh, in the commit that makes it. Also
# checks that every library of that optimised build exports only the
# project's own names (tests/scripts/symbols.cmake, which the test suite
# runs on the Debug builds).
# Usage: abi/check.sh   (exit 0: same ABI; 1: changed; 2: cannot check)
set -euo pipefail
source "$(dirname "$0")/abi_common.sh"
qel_abi_need abidiff

[[ -f $qel_abi_baseline ]] || {
  echo "abi: no baseline; run abi/update.sh" >&2
  exit 2
}
tmp=$(mktemp)
trap 'rm -f "$tmp"' EXIT
qel_abi_dump "$tmp"

# The current build's libraries: what their unversioned links name.
libs=$(find "$qel_abi_build/src" -name 'libqelcore_*.so' -type l -exec readlink -f {} + | sort | tr '\n' ';')
cmake -DLIBS="$libs" -P "$qel_abi_root/tests/scripts/symbols.cmake" >/dev/null || {
  echo "abi: a library exports names that are not the project's (see above)" >&2
  exit 1
}

set +e
abidiff --no-show-locs "$qel_abi_baseline" "$tmp"
status=$?
set -e
# abidiff's exit status is a bit set: 1 error, 2 usage, 4 ABI change,
# 8 incompatible ABI change.
if (( status & 3 )); then
  echo "abi: abidiff could not compare (status $status)" >&2
  exit 2
fi
if (( status & 8 )); then
  echo "abi: INCOMPATIBLE change against the baseline (see above); if" \
       "intended, raise the major version in project(VERSION) in" \
       "CMakeLists.txt (the soname changes with it, docs/versioning.md)," \
       "then run abi/update.sh and commit both with the change" >&2
  exit 1
fi
if (( status & 4 )); then
  echo "abi: the ABI changed compatibly (see above); if intended, raise" \
       "the minor version in project(VERSION) in CMakeLists.txt" \
       "(docs/versioning.md), run abi/update.sh and commit the baseline" \
       "with the change" >&2
  exit 1
fi
echo "abi: same ABI as the baseline"
