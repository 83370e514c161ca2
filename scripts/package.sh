#!/usr/bin/env bash
# Builds the Debian packages into build-package/*.deb: libqelcore<N> (the
# shared libraries), libqelcore-dev (headers, CMake package, pkg-config
# files) and qelcore-editor (the sample editor and its modules), from a
# Release build in build-package/build with prefix /usr. Then lintian checks
# them when it is installed (scripts/deps.sh packaging installs it): any
# error fails the script.
# Usage: scripts/package.sh     (QEL_PACKAGE_DIR overrides build-package)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${QEL_PACKAGE_DIR:-$root/build-package}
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
env -u CFLAGS -u CXXFLAGS -u LDFLAGS cmake -S "$root" -B "$build" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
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
cp "$build"/packages/*.deb "$out"/
ls -1 "$out"/*.deb

if command -v lintian >/dev/null; then
  # Errors fail; warnings are shown. The packages are built outside the
  # Debian archive, so its distribution-only tags are not ours to meet.
  lintian --fail-on error --tag-display-limit 0 "$out"/*.deb
else
  echo "package: lintian not installed; skipped (scripts/deps.sh packaging)"
fi
