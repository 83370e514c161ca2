#!/usr/bin/env bash
# Installs the Debian packages the project needs, when they are missing.
# As root it runs apt-get; otherwise it prints the exact apt-get line to run.
set -euo pipefail

packages=(
  cmake g++ make pkg-config python3
  libwxgtk3.2-dev            # the toolkit
  xvfb xauth                 # a display for GUI tests on headless machines
  libgtest-dev libgmock-dev  # tests
  libicu-dev                 # the converter's reference in tests and fuzzers
  libbenchmark-dev           # benchmarks
  clang libclang-rt-14-dev   # fuzzers
  valgrind                   # memcheck and instruction counts
  abigail-tools              # ABI baseline check
)

missing=()
for pkg in "${packages[@]}"; do
  [[ $pkg == \#* ]] && continue
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "ok installed"; then
    missing+=("$pkg")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

line="apt-get install -y --no-install-recommends ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  echo "deps: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  # shellcheck disable=SC2086
  $line
else
  echo "deps: missing packages; run as root:" >&2
  echo "  sudo apt-get update && sudo $line" >&2
  exit 1
fi
