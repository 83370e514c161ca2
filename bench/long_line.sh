#!/bin/sh
# Builds the Release editor, then opens documents with very long lines and
# ordinary ones in it (bench/long_line.py; its options pass through, e.g.
# --reps 5 --markdown), as bench/project_open.sh builds and runs.
set -eu
QEL_BENCH_SCRIPT=long_line.py exec "$(dirname "$0")/project_open.sh" "$@"
