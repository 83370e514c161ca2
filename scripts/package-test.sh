#!/usr/bin/env bash
# The packages' test: builds the Debian packages from a clean copy of the
# tree (its tracked files and new unignored ones, no build folders), installs
# them on this machine with apt-get, builds against the installed /usr
# package, runs the editor from /usr/bin, removes the packages and checks that
# nothing of them is left.
#
# It checks that no installed binary carries a run path outside $ORIGIN.
# Against the installed package it builds
# - the example module examples/modules/json/ (when the tree has it) with
#   find_package(qelcore), and runs its tests,
# - the example module examples/modules/image/ the same way, whose tests
#   include the installed editor's self test with it,
# - the consumer in tests/consumer/module/ with find_package and, separately,
#   with pkg-config's flags alone, and runs both builds;
# then runs `/usr/bin/qel_editor --self-test` on the installed sample project
# with the example module (under xvfb-run without a display) and checks its
# report: its own modules from the installed folder and the example module
# loaded.
#
# The machine is left as it was, whichever step fails: the trap removes the
# packages this run installed and the dependencies apt-get pulled in for them
# (and nothing installed before or by anyone else). A run that was killed
# before its trap ran leaves a record in /var/lib/qelcore-package-test, and
# the next run removes what that run installed first. qelcore packages
# installed by someone else stop the test: it does not replace them.
# Before installing, it checks each package's metadata (Installed-Size,
# Multi-Arch, no maintainer scripts, the runtime package's symbols file);
# installed, that every binary is hardened (RELRO, BIND_NOW, fortified C
# library calls), that the .pc files hold plain paths, the editor's
# --version, manual page, .desktop file and icon, and that a package of the
# consumer would depend on the runtime package through its symbols file.
# Needs root (apt-get). Usage: scripts/package-test.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
ours=(libqelcore-dev qelcore-editor)   # and the runtime package, found below
state=/var/lib/qelcore-package-test
apt=(apt-get -y -q -o DPkg::Lock::Timeout=600)

say() { echo "package-test: $*"; }
fail() { echo "package-test: FAILED: $*" >&2; exit 1; }

[[ $(id -u) -eq 0 ]] || fail "needs root to install packages (run as root or: su -c '$0')"
bash "$root/scripts/deps.sh" packaging

# Removes the packages named in the record, then the record.
undo_record() {
  [[ -s $state/installed ]] || { rm -rf "$state"; return 0; }
  mapfile -t pkgs <"$state/installed"
  local present=()
  for p in "${pkgs[@]}"; do
    if dpkg-query -W "$p" >/dev/null 2>&1; then present+=("$p"); fi
  done
  if ((${#present[@]})); then
    say "removing ${present[*]}"
    DEBIAN_FRONTEND=noninteractive "${apt[@]}" purge "${present[@]}" >/dev/null ||
      return 1
  fi
  rm -rf "$state"
}

if [[ -d $state ]]; then
  say "an earlier run was interrupted; undoing what it installed"
  undo_record
fi

work=$(mktemp -d /tmp/qelcore-package-test.XXXXXX)
cleanup() {
  local rc=$?
  if ! undo_record; then
    echo "package-test: could not remove what this run installed" \
         "(listed in $state/installed; the next run tries again)" >&2
    rc=1
  elif ((rc != 0)); then
    echo "package-test: the machine is as it was before the run" >&2
  fi
  rm -rf "$work"
  exit "$rc"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

say "copying the tree"
src=$work/src
mkdir -p "$src"
(cd "$root" && git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' f; do
    if [[ -e $f || -L $f ]]; then printf '%s\0' "$f"; fi
  done | tar --null -T - -cf -) | tar -xf - -C "$src"

say "building the packages"
QEL_PACKAGE_DIR=$work/debs bash "$src/scripts/package.sh" >"$work/package.log" 2>&1 ||
  { tail -n 60 "$work/package.log"; fail "scripts/package.sh"; }
grep -E '^[EW]: ' "$work/package.log" || true
mapfile -t debs < <(ls "$work"/debs/*.deb)
runtime=$(for d in "${debs[@]}"; do dpkg-deb -f "$d" Package; done | grep -E '^libqelcore[0-9]+$')
[[ -n $runtime ]] || fail "no runtime package among ${debs[*]}"
ours+=("$runtime")
((${#debs[@]} == ${#ours[@]})) || fail "expected ${#ours[@]} packages, got: ${debs[*]}"

# The packages' own metadata, before anything is installed.
for deb in "${debs[@]}"; do
  name=$(dpkg-deb -f "$deb" Package)
  mkdir -p "$work/unpacked"
  dpkg-deb -x "$deb" "$work/unpacked/$name"
  # Installed-Size is what the files take, in KiB.
  size=$(du -sk --apparent-size "$work/unpacked/$name" | cut -f1)
  stated=$(dpkg-deb -f "$deb" Installed-Size)
  ((stated >= size && stated <= size + 8)) ||
    fail "$name states Installed-Size $stated; its files take $size KiB"
  if [[ $name == libqelcore* ]]; then
    [[ $(dpkg-deb -f "$deb" Multi-Arch) == same ]] || fail "$name is not Multi-Arch: same"
  fi
  dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -qE '/post(inst|rm)$' &&
    fail "$name has maintainer scripts: $(dpkg-deb --ctrl-tarfile "$deb" | tar -t | tr '\n' ' ')"
done
bash "$src/scripts/symbols.sh" check "$(ls "$work"/debs/"$runtime"_*.deb)" ||
  fail "the runtime package's symbols file"
say "metadata: Installed-Size, Multi-Arch, no maintainer scripts, symbols file"

for p in "${ours[@]}"; do
  if dpkg-query -W "$p" >/dev/null 2>&1; then
    fail "$p is installed already, not by this test; remove it first (apt-get purge $p)"
  fi
done

# What apt-get would newly install: ours and the dependencies they pull in.
# Recorded before installing, so the trap removes exactly those.
mkdir -p "$state"
"${apt[@]}" install -s "${debs[@]}" 2>/dev/null | awk '/^Inst /{print $2}' >"$state/installed"
for p in "${ours[@]}"; do grep -qx "$p" "$state/installed" || fail "apt-get would not install $p"; done
say "installing ${debs[*]##*/}"
DEBIAN_FRONTEND=noninteractive "${apt[@]}" install "${debs[@]}" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "apt-get install"; }

# The files the packages own, listed before they go.
for p in "${ours[@]}"; do dpkg -L "$p"; done | sort -u >"$work/files"

# No installed binary may look for libraries in the build tree: every run
# path entry is relative to the binary ($ORIGIN).
while IFS= read -r path; do
  [[ -f $path && ! -L $path ]] && readelf -h "$path" >/dev/null 2>&1 || continue
  rpath=$(readelf -d "$path" | sed -n 's/.*(R[UN]*PATH).*\[\(.*\)\]$/\1/p')
  IFS=: read -ra entries <<<"$rpath"
  for entry in "${entries[@]}"; do
    [[ $entry == '$ORIGIN'* ]] || fail "$path has the run path '$rpath'"
  done
done <"$work/files"
say "run paths: only \$ORIGIN-relative entries"

# Hardened as Debian builds its own: every binary fully RELRO (read-only
# relocations, bound at load) and built with _FORTIFY_SOURCE, which shows as
# the checked variants of the C library's functions in what calls them.
fortified=0
while IFS= read -r path; do
  [[ -f $path && ! -L $path ]] || continue
  readelf -h "$path" 2>/dev/null | grep -qE 'Type:[[:space:]]+(EXEC|DYN)' || continue
  readelf -lW "$path" | grep -q GNU_RELRO || fail "$path has no RELRO segment"
  readelf -dW "$path" | grep -qE '\((FLAGS|FLAGS_1)\).*\bNOW\b' ||
    fail "$path is not bound at load (no BIND_NOW)"
  if nm -D --undefined-only "$path" | grep -q '__.*_chk@'; then
    fortified=$((fortified + 1))
  fi
done <"$work/files"
((fortified > 0)) || fail "no installed binary uses the fortified C library functions"
say "hardening: RELRO and BIND_NOW everywhere, $fortified binaries fortified"

# pkg-config files name plain paths.
grep -l pcfiledir $(grep '\.pc$' "$work/files") && fail "a .pc file finds its prefix from its folder"
[[ $(pkg-config --variable=includedir qelcore) == /usr/include/qelcore ]] ||
  fail "qelcore.pc: includedir $(pkg-config --variable=includedir qelcore)"

# The editor as a desktop program: its version, manual page, menu entry, icon.
version=$(dpkg-query -W -f '${Version}' qelcore-editor)
[[ $(/usr/bin/qel_editor --version) == "qel_editor $version" ]] ||
  fail "qel_editor --version: $(/usr/bin/qel_editor --version)"
man_warnings=$(MANWIDTH=80 man --warnings -l /usr/share/man/man1/qel_editor.1.gz 2>&1 >/dev/null)
[[ -z $man_warnings ]] || fail "the manual page: $man_warnings"
desktop-file-validate /usr/share/applications/qel_editor.desktop ||
  fail "the .desktop file"
[[ -f /usr/share/icons/hicolor/scalable/apps/qel_editor.svg ]] || fail "no icon"
say "editor: --version, manual page, .desktop file and icon"

say "building against the installed package"
export CMAKE_PREFIX_PATH= PKG_CONFIG_PATH=
unset CFLAGS CXXFLAGS LDFLAGS
# cmake_build <name> <source folder>: configure and build against /usr only.
cmake_build() {
  cmake -S "$2" -B "$work/$1" -DCMAKE_BUILD_TYPE=Release >"$work/$1.log" 2>&1 &&
    cmake --build "$work/$1" -j "${QEL_JOBS:-6}" >>"$work/$1.log" 2>&1 ||
    { cat "$work/$1.log"; fail "building ${2#"$src"/} with find_package"; }
  grep -q "^qelcore_DIR:PATH=/usr/lib/.*/cmake/qelcore$" "$work/$1/CMakeCache.txt" ||
    fail "${2#"$src"/} did not find the installed package"
  say "built ${2#"$src"/} with find_package"
}
run=()
[[ -n ${DISPLAY:-} ]] || run=(xvfb-run -a -s "-screen 0 1280x1024x24")
example=
if [[ -f $src/examples/modules/json/CMakeLists.txt ]]; then
  cmake_build module "$src/examples/modules/json"
  "${run[@]}" ctest --test-dir "$work/module" --output-on-failure >"$work/module-tests.log" 2>&1 ||
    { cat "$work/module-tests.log"; fail "the example module's tests"; }
  say "the example module's tests pass against the installed package"
  example=$(find "$work/module" -name '*.so' -not -path '*/CMakeFiles/*')
  [[ $(wc -l <<<"$example") -eq 1 && -f $example ]] ||
    fail "expected one module file in $work/module: $example"
fi
# The image example: a kind by content with an embedded icon; its tests
# load it beside the installed binary kind and run /usr/bin/qel_editor's
# self test with it (qelcore_add_module_test).
if [[ -f $src/examples/modules/image/CMakeLists.txt ]]; then
  cmake_build image "$src/examples/modules/image"
  "${run[@]}" ctest --test-dir "$work/image" --output-on-failure >"$work/image-tests.log" 2>&1 ||
    { cat "$work/image-tests.log"; fail "the image module's tests"; }
  grep -q "image_editor_self_test .*Passed" "$work/image-tests.log" ||
    { cat "$work/image-tests.log"; fail "the image module's editor test did not run"; }
  say "the image module's tests pass against the installed package and editor"
fi
consumer=$src/tests/consumer/module
cmake_build consumer "$consumer"
"$work/consumer/qel_consumer_module" || fail "the consumer built with find_package"
read -ra pc_flags <<<"$(pkg-config --cflags --libs qelcore)"
g++ -std=c++17 "$consumer/module.cpp" -o "$work/consumer-pc" "${pc_flags[@]}" ||
  fail "building the consumer with pkg-config's flags"
"$work/consumer-pc" || fail "the consumer built with pkg-config's flags"
# A package of the consumer would depend on the runtime package at the
# oldest version whose symbols it uses (the symbols file), not at the newest.
mkdir -p "$work/shlibdeps/debian"
printf 'Source: consumer\n\nPackage: consumer\nArchitecture: any\n' \
  >"$work/shlibdeps/debian/control"
deps=$(cd "$work/shlibdeps" && dpkg-shlibdeps -O "$work/consumer-pc" 2>&1) ||
  fail "dpkg-shlibdeps on the consumer: $deps"
dep=$(grep -oE "$runtime \(>= [^)]*\)" <<<"$deps") ||
  fail "the consumer does not depend on $runtime: $deps"
min=${dep##*>= }
min=${min%)}
grep -qE "^ .* ${min//./\\.}\$" "$src/cmake/debian/symbols" ||
  fail "the consumer's dependency ($dep) is not a version of the symbols file"
say "the consumer's dependency: $runtime (>= $min)"

say "running /usr/bin/qel_editor --self-test"
# Its modules come from the installed modules folder; the example module,
# given with --module, loads beside them.
expect="qelcore/modules/binary.so: loaded|qelcore/modules/folder.so: loaded"
expect+="|qelcore/modules/text.so: loaded"
args=
if [[ -n $example ]]; then
  args="--module|$example"
  expect+="|$(basename "$example"): loaded '|modules: 4 loaded, 0 not loaded"
fi
"${run[@]}" cmake -DEDITOR=/usr/bin/qel_editor \
  -DPROJECT=/usr/share/qelcore/sample_project "-DARGS=$args" "-DEXPECT=$expect" \
  -P "$src/examples/editor/check_self_test.cmake" >"$work/editor.log" 2>&1 ||
  { cat "$work/editor.log"; fail "the installed editor's self test"; }
grep -E '^result:' "$work/editor.log"

say "removing the packages"
undo_record || fail "apt-get purge"
left=()
while IFS= read -r path; do
  [[ -e $path || -L $path ]] || continue
  [[ $path != /. ]] || continue   # the archive's root entry
  # A folder stays when another package still owns it.
  if [[ -d $path && ! -L $path ]] && dpkg-query -S "$path" >/dev/null 2>&1; then
    continue
  fi
  left+=("$path")
done <"$work/files"
((${#left[@]} == 0)) || fail "left after removal: ${left[*]}"
for p in "${ours[@]}"; do
  ! dpkg-query -W "$p" >/dev/null 2>&1 || fail "$p still known to dpkg"
done
say "ok: ${#debs[@]} packages built, installed, used and removed without a trace"
