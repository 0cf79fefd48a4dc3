#!/usr/bin/env bash
# How the program ends in a real X session, under a private Xvfb server:
#   lost     the X server goes away: the program ends within a few seconds, with a non-zero
#            status and one line on stderr, named after its window, saying the display was lost
#   sigterm  SIGTERM ends it normally, with status 0
#   close    closing the window (WM_DELETE_WINDOW, as a window manager sends it) does the same
#   fit      a window size step too large for the 1024 x 768 display opens the largest window that
#            fits (960 x 720); then SIGTERM ends it as above
# Usage: display_end_test.sh GAME WINDOW_TOOL lost|sigterm|close|fit
set -uo pipefail
game=$1
tool=$2
case_name=$3
readonly limit_s=5
readonly title="VEXEL ORVANE"

fail() {
  echo "FAIL ($case_name): $*"
  [ -f "$work/stderr" ] && sed 's/^/  stderr: /' "$work/stderr"
  exit 1
}

command -v Xvfb > /dev/null || { echo "Xvfb is missing: scripts/setup installs it"; exit 1; }
work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill -9 "$game_pid" 2> /dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# -displayfd picks a free display number and writes it once the server is ready.
screen=800x600x24
[ "$case_name" = fit ] && screen=1024x768x24
Xvfb -displayfd 3 -nolisten tcp -screen 0 "$screen" 3> "$work/display" 2> "$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n 1 "$work/display")"

# The game runs from an empty folder (it writes config.dat there and goes on without its data).
mkdir "$work/run"
cd "$work/run" || exit 1
if [ "$case_name" = fit ]; then
  # config.dat: windowed (byte 0), window size step 4 (a 1920 x 1440 window) at byte 8, the rest 0.
  head -c 48 /dev/zero > config.dat
  printf '\x04' | dd of=config.dat bs=1 seek=8 conv=notrunc status=none
fi
# In the sanitizer build the leak checker would run at a normal exit and report what the X
# session's libraries keep (D-Bus through SDL, and Mesa's driver, unloaded at exit, whose blocks
# no stack can name). These runs are about how the program ends; the unit tests check our leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$game" > /dev/null 2> "$work/stderr" &
game_pid=$!
"$tool" wait "$title" 60 || fail "the window never appeared"
# The display may go the moment the window is up, so the lost case does not wait: the program
# must be watching its connection before the window opens.
[ "$case_name" = lost ] || sleep 0.5  # a few frames on screen

case "$case_name" in
  lost) kill "$xvfb_pid" ;;
  sigterm) kill -TERM "$game_pid" ;;
  fit)
    size=$("$tool" size "$title") || fail "no window to measure"
    [ "$size" = 960x720 ] || fail "a $size window on a 1024 x 768 display"
    kill -TERM "$game_pid"
    ;;
  close) "$tool" close "$title" || fail "could not send the close request" ;;
  *) fail "unknown case" ;;
esac

# Ended, or only a zombie waiting for its status?
running() {
  local state
  state=$(ps -o stat= -p "$game_pid" 2> /dev/null) || return 1
  [[ "$state" != Z* ]]
}
for _ in $(seq $((limit_s * 10))); do
  running || break
  sleep 0.1
done
if running; then
  kill -9 "$game_pid"
  wait "$game_pid" 2> /dev/null
  game_pid=""
  fail "still running ${limit_s} s later"
fi
wait "$game_pid"
status=$?
game_pid=""

lost_lines=$(grep -c "the connection to the display was lost" "$work/stderr")
case "$case_name" in
  lost)
    [ "$status" -ne 0 ] || fail "ended with status 0"
    [ "$lost_lines" -eq 1 ] || fail "$lost_lines lines about the lost display on stderr"
    # Named after the window, as the kit's other lines about the display are.
    grep -q "^$title: the connection to the display was lost" "$work/stderr" ||
      fail "the line about the lost display does not name the program"
    ;;
  *)
    [ "$status" -eq 0 ] || fail "ended with status $status"
    [ "$lost_lines" -eq 0 ] || fail "said the display was lost"
    ;;
esac
echo "ok ($case_name): status $status"
