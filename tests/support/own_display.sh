#!/usr/bin/env bash
# Runs a command on an X server of its own: tests that move the pointer,
# type keys or depend on which window is active must not share a display
# with tests running at the same time, whose windows and pointer moves
# would take their input. The server picks a free display number itself
# (-displayfd), so parallel starts cannot collide.
set -euo pipefail
number=$(mktemp)
trap 'rm -f "$number"' EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$number" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$number"' EXIT
for _ in $(seq 600); do
  [[ -s $number ]] && grep -q . "$number" && break
  kill -0 "$server" 2>/dev/null || { echo "own_display: Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done
display=$(tr -dc 0-9 <"$number")
[[ -n $display ]] || { echo "own_display: Xvfb gave no display" >&2; exit 1; }
DISPLAY=:$display "$@"
