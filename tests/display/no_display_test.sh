#!/usr/bin/env bash
# With no display to open a window on, and no video driver asked for by name, the program ends at
# once with a non-zero status and one line saying no window could be opened.
#   unset    DISPLAY is not set
#   noserver DISPLAY names a display on which no server runs
# Usage: no_display_test.sh GAME unset|noserver
set -uo pipefail
game=$1
case_name=$2
readonly limit_s=10

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL ($case_name): $*"
  [ -f "$work/stderr" ] && sed 's/^/  stderr: /' "$work/stderr"
  exit 1
}

mkdir "$work/run"
cd "$work/run" || exit 1
unset SDL_VIDEODRIVER WAYLAND_DISPLAY
case "$case_name" in
  unset) unset DISPLAY ;;
  # A display number far above any a server here would take.
  noserver) export DISPLAY=":987" ;;
  *) fail "unknown case" ;;
esac
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
SDL_AUDIODRIVER=dummy timeout -s KILL "$limit_s" "$game" > /dev/null 2> "$work/stderr"
status=$?
[ "$status" -ne 137 ] || fail "still running ${limit_s} s later"
[ "$status" -ne 0 ] || fail "ended with status 0"
lines=$(grep -c "no window could be opened" "$work/stderr")
[ "$lines" -eq 1 ] || fail "$lines lines saying no window could be opened"
echo "ok ($case_name): status $status"
