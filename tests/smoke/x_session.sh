# Shared by the checks that drive the game in a real X window (sourced, not
# run): their messages and failure, the tools they need, waiting for a
# condition, a private X server with an optional window manager, finding
# windows by their title, and screenshots taken until they show what is
# awaited. The sourcing script sets out (its folder of logs and
# screenshots) first; a script that defines fail itself before sourcing
# keeps its own, and then kills xvfb_pid and wm_pid itself when it ends.

# The game keeps its options, its unfinished game and its statistics in the
# user's folders: every check gives it empty folders of its own instead.
game_home=$(mktemp -d "${TMPDIR:-/tmp}/gemora-home.XXXXXX")
export XDG_CONFIG_HOME="$game_home/config" XDG_DATA_HOME="$game_home/data"

if ! declare -F fail >/dev/null; then
  # Every line a check prints starts with its name.
  check_name=$(basename "$0" .sh)
  say() { echo "$check_name: $*"; }
  # A failure shows the end of the game's, the X server's and the window
  # manager's logs, those that were written.
  fail() {
    echo "$check_name: FAIL: $*" >&2
    local log
    for log in "$out/gemora.log" "$out/xvfb.log" "$out/openbox.log"; do
      [ -s "$log" ] && { echo "--- $log" >&2; tail -n 20 "$log" >&2; }
    done
    exit 1
  }

  # Whatever way the check ends: the game, the window manager and the X
  # server are ended and the game's folders removed.
  game_pid=""
  end_session() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$game_home"
  }
  trap end_session EXIT
  alive() { kill -0 "$game_pid" 2>/dev/null || fail "the game ended unexpectedly"; }
fi

# Fails unless every tool named is installed.
need_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh installs it)"
  done
}

# Waits up to $1 seconds for the rest of the line, run as a command, to
# succeed; looks every 20 ms, so that the waits can time what they wait for.
wait_for() {
  local limit=$(( $1 * 50 )) i=0
  shift
  until "$@"; do
    i=$((i + 1))
    [ "$i" -ge "$limit" ] && return 1
    sleep 0.02
  done
}

# Starts Xvfb with a screen of $1 (WIDTHxHEIGHT) on a display number it picks
# itself and exports DISPLAY; with openbox as $3, starts the window manager
# too. Its files: ${2}display, ${2}xvfb.log and ${2}openbox.log.
xvfb_pid="" wm_pid=""
start_x() {
  local size=$1 files=$2 wm=${3:-}
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"${files}display" 2>"${files}xvfb.log" &
  xvfb_pid=$!
  wait_for 15 test -s "${files}display" || fail "Xvfb did not start"
  export DISPLAY=":$(tr -d '[:space:]' <"${files}display")"
  wait_for 10 xdotool getdisplaygeometry >/dev/null 2>&1 || fail "Xvfb on $DISPLAY does not answer"
  if [ "$wm" = openbox ]; then
    openbox >"${files}openbox.log" 2>&1 &
    wm_pid=$!
    # It names the current desktop once it manages the screen.
    wait_for 60 xdotool get_desktop >/dev/null 2>&1 || fail "openbox did not start"
  fi
}

window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
found() { [ -n "$(window "$1")" ]; }
gone() { [ -z "$(window "$1")" ]; }
# Waits for the about box the game starts with, closes it with Enter (by
# the script's key) and sets main to the main window.
close_about_with_enter() {
  wait_for 30 found '^Acerca de\.\.$' || fail "no about box"
  sleep 1
  key Return
  wait_for 10 gone '^Acerca de\.\.$' || fail "Enter did not close the about box"
  MAIN='^Gemora Para Windows$'
  main=$(window "$MAIN")
  [ -n "$main" ] || fail "no main window"
}
# How many windows the process $1 shows, its pop-up menus included; whether
# it shows more than $2, fewer than $2.
shown() { xdotool search --onlyvisible --pid "$1" 2>/dev/null | wc -l; }
more_shown() { [ "$(shown "$1")" -gt "$2" ]; }
fewer_shown() { [ "$(shown "$1")" -lt "$2" ]; }
# Whether the window titled $1 has the input focus.
focused() {
  local w
  w=$(window "$1")
  [ -n "$w" ] && [ "$(xdotool getactivewindow 2>/dev/null)" = "$w" ]
}

# Takes screenshots of the whole screen into the file $2 until the rest of
# the line, run as a command after each, succeeds; gives up after $1
# seconds. The game works through its input at its own pace: a screenshot
# right after a key or a click may come before what it does.
settle() {
  local limit=$((SECONDS + $1)) file=$2
  shift 2
  until import -window root "$file" && "$@"; do
    [ "$SECONDS" -ge "$limit" ] && return 1
    sleep 0.2
  done
}
