#!/usr/bin/env bash
# Builds the Debian packages into build/package/*.deb: libqelcore<N> (the
# shared libraries), libqelcore-dev (headers, CMake package, pkg-config
# files) and qelcore-editor (the sample editor and its modules), from a
# Release build in build/package/build with prefix /usr. Then lintian checks
# them when it is installed (scripts/deps.sh packaging installs it): any
# error fails the script.
# Usage: scripts/package.sh     (QEL_PACKAGE_DIR overrides build/package)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${QEL_PACKAGE_DIR:-$root/build/package}
build=$out/build

bash "$root/scripts/deps.sh" packaging

# The changelog's date is the last commit's, so that building the same
# commit again writes the same changelog.
if [[ -z ${SOURCE_DATE_EPOCH:-} ]] && git -C "$root" rev-parse HEAD >/dev/null 2>&1; then
  SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct)
  export SOURCE_DATE_EPOCH
fi

# A fresh configure each time: the packages hold exactly this tree's install
# rules, with no cache left from an earlier configuration.
rm -rf "$build"
rm -f "$out"/*.deb
# Hardened as Debian's own packages are built: dpkg-buildflags with every
# hardening feature (stack protector, _FORTIFY_SOURCE, format checks, full
# RELRO with immediate binding). The build type's -O3 comes after its -O2.
flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
cppflags=$(flags CPPFLAGS)
env -u CFLAGS -u CXXFLAGS -u LDFLAGS cmake -S "$root" -B "$build" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DQEL_PC_RELOCATABLE=OFF \
  "-DCMAKE_C_FLAGS=$(flags CFLAGS) $cppflags" \
  "-DCMAKE_CXX_FLAGS=$(flags CXXFLAGS) $cppflags" \
  "-DCMAKE_EXE_LINKER_FLAGS=$(flags LDFLAGS)" \
  "-DCMAKE_SHARED_LINKER_FLAGS=$(flags LDFLAGS)" \
  "-DCMAKE_MODULE_LINKER_FLAGS=$(flags LDFLAGS)" \
  -DQEL_BUILD_TESTS=OFF -DQEL_BUILD_EXAMPLES=ON \
  -DQEL_BUILD_BENCH=OFF -DQEL_BUILD_FUZZ=OFF
cmake --build "$build" -j "${QEL_JOBS:-6}"
# An install() rule without a component would be in no package: refuse it.
stray=$build/stray
cmake --install "$build" --component Unspecified --prefix "$stray" >/dev/null
if [[ -n $(find "$stray" -mindepth 1 -not -type d 2>/dev/null) ]]; then
  echo "package: install() rules without COMPONENT runtime, dev or editor:" >&2
  find "$stray" -not -type d -printf '  %P\n' >&2
  exit 1
fi
(cd "$build" && cpack -G DEB)

# What CPack's DEB generator cannot say itself, set in each package before it
# is checked: the Installed-Size of the files as unpacked (CPack counts file
# system blocks), Multi-Arch: same for the libraries and their development
# files (every file of theirs is either under the multiarch library folder or
# the same on every architecture), and no maintainer scripts that only run
# ldconfig: the runtime package's trigger refreshes the loader cache.
for deb in "$build"/packages/*.deb; do
  tree=$build/repack/$(basename "$deb" .deb)
  rm -rf "$tree" && mkdir -p "$build/repack"
  dpkg-deb -R "$deb" "$tree"
  for script in postinst postrm; do
    if [[ -f $tree/DEBIAN/$script ]] &&
        ! grep -vqE '^(#!/bin/sh|set -e|if \[ "\$1" = "(configure|remove)" \]; then|[[:space:]]*ldconfig|fi|)$' \
          "$tree/DEBIAN/$script"; then
      rm "$tree/DEBIAN/$script"
    fi
  done
  size=$(du -sk --apparent-size --exclude=DEBIAN "$tree" | cut -f1)
  package=$(sed -n 's/^Package: //p' "$tree/DEBIAN/control")
  sed -i "s/^Installed-Size: .*/Installed-Size: $size/" "$tree/DEBIAN/control"
  if [[ $package == libqelcore* ]]; then
    sed -i '/^Architecture: /a Multi-Arch: same' "$tree/DEBIAN/control"
  fi
  # The runtime package's symbols file, expanded from the template; any
  # symbol or library missing from it, or new to it, fails the build.
  if [[ $package =~ ^libqelcore[0-9]+$ ]]; then
    dpkg-gensymbols -c4 -p"$package" -v"$(sed -n 's/^Version: //p' "$tree/DEBIAN/control")" \
      -P"$tree" -I"$root/cmake/debian/symbols" -O"$tree/DEBIAN/symbols" ||
      { echo "package: the libraries' symbols differ from cmake/debian/symbols;" \
             "if abi/check.sh accepts the change, run scripts/symbols.sh update" >&2
        exit 1; }
  fi
  dpkg-deb --root-owner-group -Zxz -b "$tree" "$out/$(basename "$deb")" >/dev/null
done
ls -1 "$out"/*.deb

if command -v lintian >/dev/null; then
  # Errors and warnings fail (the overrides say why each is there). The
  # packages are built outside the Debian archive, so its distribution-only
  # tags are not ours to meet.
  lintian --fail-on error,warning --tag-display-limit 0 "$out"/*.deb
else
  echo "package: lintian not installed; skipped (scripts/deps.sh packaging)"
fi
