# Shared by abi/update.sh and abi/check.sh (sourced, not run): builds the
# library the same way every time and writes the ABI of its exported
# interface to the file named by $1.
#
# - Build: RelWithDebInfo (-O2 -g) in build/abi (or $QEL_ABI_BUILD_DIR), no
#   tests, examples, benchmarks or fuzzers, no flags from the environment.
# - Public headers: the tree as `cmake --install` lays it out, so the two
#   internal headers of gui_interf stay out. Types declared anywhere else
#   (wxWidgets, the C++ library) are private to the representation.
# - Nothing machine-specific in the output: source paths relative to the
#   tree, no corpus path, no compilation directory, no source locations,
#   type ids by hash (stable across builds), no undefined symbols (those
#   belong to the libraries we use).

qel_abi_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$qel_abi_root/scripts/deps.sh" abi || exit 2
qel_abi_build=${QEL_ABI_BUILD_DIR:-$qel_abi_root/build/abi}
qel_abi_baseline=$qel_abi_root/abi/libqelcore_gui_interf.abi

qel_abi_need() {
  command -v "$1" >/dev/null 2>&1 || {
    echo "abi: '$1' not found (Debian package abigail-tools)" >&2
    exit 2
  }
}

# qel_abi_dump <output-file>
qel_abi_dump() {
  qel_abi_need abidw
  qel_abi_need cmake
  local out=$1
  local stage=$qel_abi_build/stage
  # Source paths relative to the tree, wherever it is checked out.
  local prefix_map="-fdebug-prefix-map=$qel_abi_root=. -fdebug-prefix-map=$qel_abi_build=build-abi"
  env -u CFLAGS -u CXXFLAGS -u LDFLAGS cmake -S "$qel_abi_root" -B "$qel_abi_build" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="$prefix_map" -DCMAKE_C_FLAGS="$prefix_map" \
    -DCMAKE_EXE_LINKER_FLAGS= -DCMAKE_SHARED_LINKER_FLAGS= \
    -DQEL_BUILD_TESTS=OFF -DQEL_BUILD_EXAMPLES=OFF \
    -DQEL_BUILD_BENCH=OFF -DQEL_BUILD_FUZZ=OFF >/dev/null
  cmake --build "$qel_abi_build" -j "${QEL_ABI_JOBS:-6}" >/dev/null
  rm -rf "$stage"
  cmake --install "$qel_abi_build" --prefix "$stage" >/dev/null
  local lib
  lib=$(readlink -f "$qel_abi_build/src/libqelcore_gui_interf.so")
  [[ -f $lib ]] || { echo "abi: library not built: $lib" >&2; exit 2; }
  abidw --no-corpus-path --no-comp-dir-path --no-show-locs \
    --type-id-style hash --drop-undefined-syms \
    --headers-dir "$stage/include/qelcore" --drop-private-types \
    --out-file "$out" "$lib"
}
