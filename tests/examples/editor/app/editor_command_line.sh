#!/usr/bin/env bash
# The sample editor's command line: a folder that cannot be used ends the
# editor with its reason and exit code 2 and opens no other project; a
# folder whose name is not UTF-8 opens that folder; the headless summary
# names what was really selected; --help and --version need no display,
# and every other run without one ends with a line saying how to run it.
# Usage: editor_command_line.sh QEL_EDITOR   (needs a display or Xvfb)
set -uo pipefail
editor=$1
scratch=$(mktemp -d /tmp/qel_editor_cmdline_XXXXXX)
trap 'rm -rf "$scratch"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

odd=$scratch/$(printf 'proj\xff')
mkdir -p "$odd" "$scratch/plain"
echo text > "$odd/a.txt"
echo readme > "$scratch/plain/README.md"
echo file > "$scratch/file.txt"

# Folders that cannot be used: exit 2, the reason, no project, no PASS.
while IFS='|' read -r what reason; do
  args=()
  IFS=' ' read -r -a args <<< "$what"
  out=$("$editor" --self-test "${args[@]}" 2>&1)
  rc=$?
  [[ $rc -eq 2 ]] || fail "'$what': exit $rc, not 2"
  [[ $out == *"$reason"* ]] || fail "'$what': no '$reason' in: $out"
  [[ $out != *"result: PASS"* && $out != *"project:"* ]] || fail "'$what' opened a project"
done <<EOF2
$scratch/$(printf 'missing\xfe')|No such file or directory
$scratch/file.txt|Not a directory
$scratch/plain $odd|one project folder at most
--size-limit 0 $scratch/plain|must be a positive number
--size-limit many $scratch/plain|not a correct numeric value
--no-such-option $scratch/plain|Unknown long option
EOF2

# A folder named with bytes that are not UTF-8 opens, and is named so.
out=$("$editor" --self-test "$odd" 2>&1) || fail "non-UTF-8 folder: exit $?: $out"
[[ $out == *'project: '"$scratch"'/proj\xff'* ]] || fail "non-UTF-8 folder not named: $out"
[[ $out == *"tree items: 2, bound to a node: 2"* ]] || fail "non-UTF-8 folder not loaded: $out"

# The summary says what the picture shows.
out=$("$editor" --screenshot "$scratch/a.png" "$scratch/plain" 2>&1)
[[ $out == *"saved (README.md selected)"* ]] || fail "README.md not named: $out"
out=$("$editor" --screenshot "$scratch/b.png" "$odd" 2>&1)
[[ $out == *"saved ("* && $out != *"README.md"* ]] || fail "a README.md claimed: $out"

# --select takes a name's bytes as they are, UTF-8 or not.
odd_name=$(printf 'b\xfe.txt')
echo odd > "$scratch/plain/$odd_name"
out=$("$editor" --screenshot "$scratch/c.png" --select "$odd_name" "$scratch/plain" 2>&1)
[[ $out == *'saved (b\xfe.txt selected)'* ]] || fail "--select with a non-UTF-8 name: $out"
rm -f "$scratch/plain/$odd_name"

# An empty project is a project: its self test passes.
mkdir -p "$scratch/empty"
out=$("$editor" --self-test "$scratch/empty" 2>&1) || fail "empty project: exit $?: $out"
[[ $out == *"result: PASS"* ]] || fail "empty project fails its self test: $out"

# Under a file-size limit too small for the modules' private copies the
# editor goes on and says why, rather than dying by the signal.
out=$(ulimit -f 1; "$editor" --self-test "$scratch/plain" 2>&1)
rc=$?
[[ $rc -eq 1 ]] || fail "under a file-size limit: exit $rc, not 1: $out"
[[ $out == *"File too large"* ]] || fail "under a file-size limit: no reason: $out"

# The usage needs no display, and names every option.
out=$(env -u DISPLAY "$editor" --help 2>&1) || fail "--help: exit $?: $out"
for option in --self-test --screenshot --module --modules --reload \
    --watch-modules --select --size-limit; do
  [[ $out == *"$option"* ]] || fail "--help does not name $option: $out"
done

# The version needs no display either; without a display every other run
# ends at once with one line that says how to run it, and exit code 2.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$editor" --version 2>&1) || fail "--version: exit $?: $out"
[[ $out =~ ^qel_editor\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed: $out"
for args in "--self-test $scratch/plain" "$scratch/plain"; do
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$editor" $args 2>&1)
  rc=$?
  [[ $rc -eq 2 ]] || fail "no display, '$args': exit $rc, not 2"
  [[ $(wc -l <<<"$out") -eq 1 && $out == *"no display"*"Xvfb"*"scripts/run-editor.sh"* ]] ||
    fail "no display, '$args': $out"
done

[[ $failed -eq 0 ]] && echo "command line: ok"
exit $failed
