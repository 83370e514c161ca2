#!/usr/bin/env bash
# Rebuilds libqelcore_gui_interf and writes its ABI baseline,
# abi/libqelcore_gui_interf.abi. Run it when an ABI change is intended and
# commit the new baseline with the change. Usage: abi/update.sh
set -euo pipefail
source "$(dirname "$0")/abi_common.sh"

tmp=$(mktemp)
trap 'rm -f "$tmp"' EXIT
qel_abi_dump "$tmp"
# The dump is complete before the baseline is replaced: a failed build or
# dump leaves the old baseline as it was.
[[ -s $tmp ]] || { echo "abi: empty dump" >&2; exit 1; }
cp "$tmp" "$qel_abi_baseline"
echo "abi: baseline written: ${qel_abi_baseline#"$qel_abi_root"/}"
