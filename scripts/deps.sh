#!/usr/bin/env bash
# Installs the Debian packages a command needs, when they are missing.
# Usage: scripts/deps.sh [GROUP...]
#   (none)     core: build, run the editor, run the test suite (the README's
#              two commands need nothing else)
#   fuzz       clang and its libFuzzer runtime          (fuzz/run.sh)
#   abi        abigail-tools                            (abi/check.sh)
#   bench      Google Benchmark, python3 for the report  (bench/run.sh)
#   memcheck   valgrind, python3                        (scripts/memcheck.sh,
#              bench/callgrind.sh)
#   packaging  dpkg-dev (dpkg-shlibdeps, dpkg-gensymbols), file, lintian,
#              desktop-file-utils, man-db (scripts/package.sh)
#   docs       doxygen, python3 for the comment filter  (scripts/docs.sh)
#   all        every group
# The core set comes with every group, since each command also builds.
# As root it runs apt-get; otherwise it prints the command for root and
# exits 1 (a fresh Debian image has no sudo).
set -euo pipefail

core=(
  cmake g++ make
  pkg-config                 # the consumer test reads the pkg-config file
  libwxgtk3.2-dev            # the toolkit
  xvfb xauth                 # a display for GUI tests on headless machines
  libgtest-dev libgmock-dev  # tests
  libicu-dev                 # the converter's reference in tests
)
declare -A groups=(
  [fuzz]="clang libclang-rt-14-dev"
  [abi]="abigail-tools"
  [bench]="libbenchmark-dev python3"
  [memcheck]="valgrind python3"
  [packaging]="dpkg-dev file lintian desktop-file-utils man-db"
  [docs]="doxygen python3"
)

packages=("${core[@]}")
for group in "$@"; do
  if [[ $group == all ]]; then
    for g in "${!groups[@]}"; do
      read -ra more <<<"${groups[$g]}"
      packages+=("${more[@]}")
    done
  elif [[ -n ${groups[$group]:-} ]]; then
    read -ra more <<<"${groups[$group]}"
    packages+=("${more[@]}")
  elif [[ $group != core ]]; then
    echo "deps: unknown group '$group' (core ${!groups[*]} all)" >&2
    exit 2
  fi
done

missing=()
for pkg in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "ok installed"; then
    missing+=("$pkg")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

install="apt-get install -y --no-install-recommends ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  echo "deps: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  # shellcheck disable=SC2086
  $install
else
  echo "deps: missing packages: ${missing[*]}" >&2
  echo "deps: install them as root, then run this again:" >&2
  echo "  su -c 'apt-get update && $install'" >&2
  exit 1
fi
