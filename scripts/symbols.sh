#!/usr/bin/env bash
# The runtime package's symbols template, cmake/debian/symbols: every
# exported symbol of the shared libraries with the version that first had
# it, C++ symbols as (c++) patterns of their demangled names, so that the
# template reads the same on every architecture. scripts/package.sh expands
# it into the package's own symbols file (dpkg-gensymbols, failing on any
# difference); dpkg-shlibdeps reads that, so a package built against ours
# depends on the oldest release that has every symbol it uses, not on the
# release it was built with.
#
#   scripts/symbols.sh check  RUNTIME.deb   fails, showing the difference,
#                                           unless the file lists exactly the
#                                           package's symbols (the package
#                                           test runs this)
#   scripts/symbols.sh update RUNTIME.deb   rewrites the file from the
#                                           package: symbols already listed
#                                           keep their version, new ones get
#                                           the package's version; run it
#                                           after an ABI change that
#                                           abi/check.sh accepts
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
file=$root/cmake/debian/symbols
mode=${1:-}
deb=${2:-}
[[ ($mode == check || $mode == update) && -f $deb ]] ||
  { echo "usage: scripts/symbols.sh check|update RUNTIME.deb" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pkg=$(dpkg-deb -f "$deb" Package)
ver=$(dpkg-deb -f "$deb" Version)
dpkg-deb -x "$deb" "$work/tree"

if [[ $mode == check ]]; then
  # -c4: any symbol or library missing from, or new to, the file fails.
  if ! dpkg-gensymbols -c4 -p"$pkg" -v"$ver" -P"$work/tree" -I"$file" \
      -O"$work/symbols" >"$work/diff" 2>&1; then
    cat "$work/diff" >&2
    echo "symbols: $file does not match $pkg $ver; if abi/check.sh accepts" \
         "the change, run scripts/symbols.sh update on the package" >&2
    exit 1
  fi
  echo "symbols: $pkg $ver exports exactly what $file lists"
  exit 0
fi

dpkg-gensymbols -q -p"$pkg" -v"$ver" -P"$work/tree" -O"$work/raw"
# The versions already recorded, by entry (library line + symbol pattern).
declare -A known=()
if [[ -f $file ]]; then
  lib=
  while IFS= read -r line; do
    if [[ $line == lib* ]]; then lib=${line%% *}
    elif [[ $line == ' '* ]]; then
      entry=${line% *}
      known["$lib|$entry"]=${line##* }
    fi
  done <"$file"
fi
{
  echo "# The runtime package's symbols; written by scripts/symbols.sh update."
  lib=
  while IFS= read -r line; do
    if [[ $line == lib* ]]; then
      lib=${line%% *}
      echo "$line"
      echo "* Build-Depends-Package: libqelcore-dev"
      continue
    fi
    [[ $line == ' '* ]] || continue
    name=${line# }
    name=${name%% *}
    sym=${name%@Base}
    if [[ $sym == _Z* ]]; then
      entry=" (c++)\"$(c++filt "$sym")@Base\""
    else
      entry=" $name"
    fi
    echo "$lib|$entry|${known["$lib|$entry"]:-$ver}"
  done <"$work/raw" | awk -F'|' '
    NF < 3 { print; next }
    !seen[$1 FS $2]++ { print $2 " " $3 }'
} >"$work/new"
mv "$work/new" "$file"
echo "symbols: wrote $file ($(grep -c '^ ' "$file") entries)"
