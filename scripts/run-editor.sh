#!/usr/bin/env bash
# Builds and runs the sample editor: the first thing to try.
# Usage: scripts/run-editor.sh [Release|Debug|RelWithDebInfo|MinSizeRel] [PROJECT_FOLDER]
#        scripts/run-editor.sh PROJECT_FOLDER
# Without a display it runs headless under xvfb-run: the self test, and a
# screenshot saved as build/editor/editor.png.
set -euo pipefail

config=Release
case ${1:-} in
  Release|Debug|RelWithDebInfo|MinSizeRel) config=$1; shift ;;
esac
# The folder as given, relative to where the script was called from.
project=${1:-}
if [[ -n $project && $project != /* ]]; then
  project=$PWD/$project
fi
cd "$(dirname "$0")/.."
project=${project:-$PWD/examples/sample_project}
build=build/editor

if [[ -f scripts/deps.sh ]]; then
  bash scripts/deps.sh
fi

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE="$config" -DQEL_BUILD_EXAMPLES=ON \
  -DQEL_BUILD_TESTS=OFF
cmake --build "$build" --target qel_editor -j "$(nproc)"

editor=$build/examples/editor/qel_editor
if [[ -z ${DISPLAY:-} ]]; then
  xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$editor" --self-test --screenshot "$build/editor.png" "$project"
  echo "screenshot of the editor: $PWD/$build/editor.png"
else
  "$editor" "$project"
fi
