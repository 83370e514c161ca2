#!/usr/bin/env bash
# The test command: installs what is missing, configures, builds and runs the
# whole test suite. Usage: scripts/test.sh [preset]   (presets: dev, asan)
# Tests that need a display run under xvfb-run when DISPLAY is unset. The
# server runs with -noreset: by default Xvfb resets whenever its last client
# leaves, and a test connecting during that reset fails to open the display;
# parallel GUI tests that start and end at random hit that window.
set -euo pipefail
cd "$(dirname "$0")/.."

preset=${1:-dev}
bash scripts/deps.sh

jobs=$(nproc)
cmake --preset "$preset"
cmake --build --preset "$preset" -j "$jobs"

run=(ctest --preset "$preset" -j "$jobs")
if [[ -z ${DISPLAY:-} ]]; then
  run=(xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "${run[@]}")
fi
"${run[@]}"
