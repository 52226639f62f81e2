#!/usr/bin/env bash
# The computer's answers heard as a player hears them: the game in a real X
# server with a window manager (Xvfb + openbox), "Jugar automáticamente" on,
# and the sound server's output recorded (parec on the monitor of its
# default output). Ten moves of the person (two clicks, then Ctrl+F, the
# force button's key, so that the computer's lines are blocked and the game
# lasts) and the computer's ten answers must give twenty move sounds in the
# recording. The warnings are switched off first, so that every move sounds
# alike. Each wait is for what the screen or the recording shows: the
# last-move frame on the computer's new gem, then its sound ended.
#
# Usage: autoplay_heard.sh GAME DATA_DIR OUT_DIR
# Exit 77 (skipped) without a sound server.
set -euo pipefail

game=$(realpath "$1") data=$(realpath "$2") out=$3
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
out=$(realpath "$out")
rm -f "$out"/autoplay*

say() { echo "autoplay_heard: $*"; }
fail() {
  echo "autoplay_heard: FAIL: $*" >&2
  for log in "$out/autoplay.game.log" "$out/autoplay.xvfb.log"; do
    [ -s "$log" ] && { echo "--- $log" >&2; tail -n 20 "$log" >&2; }
  done
  exit 1
}
for tool in Xvfb openbox xdotool import convert parec pactl python3; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh installs it)"
done
[ -x "$game" ] || fail "no game program at $game"
pactl info >/dev/null 2>&1 || { say "no sound server: skipped"; exit 77; }

source "$here/../smoke/x_session.sh"
# Waits up to $1 seconds by the clock (a try that takes a screenshot takes
# a while) for the rest of the line to succeed.
wait_secs() {
  local end=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -ge "$end" ] && return 1
    sleep 0.05
  done
}

game_pid="" rec_pid=""
cleanup() {
  for p in "$game_pid" "$rec_pid" "$wm_pid" "$xvfb_pid"; do
    [ -n "$p" ] && kill "$p" 2>/dev/null || true
  done
  wait 2>/dev/null || true
}
trap cleanup EXIT

start_x 1280x1024 "$out/autoplay." openbox

# The recording, from before the game starts; a short latency keeps the
# file close behind what is played.
rec="$out/autoplay.raw"
parec --device="$(pactl get-default-sink).monitor" --format=s16le --rate=44100 --channels=1 --raw \
  --latency-msec=20 >"$rec" &
rec_pid=$!
wait_for 10 bash -c "[ \$(stat -c %s '$rec' 2>/dev/null || echo 0) -gt 8820 ]" || fail "the recording does not start"

# The recording has grown by at least $1 ms since it had $2 bytes, and its
# last 200 ms are quiet (the threshold of count_sounds.py).
quiet_since() {
  python3 - "$rec" "$1" "$2" <<'EOF'
import array, os, sys
path, ms, since = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
size = os.path.getsize(path)
if size - since < ms * 88:
    sys.exit(1)
with open(path, "rb") as f:
    f.seek(max(0, size // 2 * 2 - 200 * 88))
    tail = array.array("h", f.read(200 * 88))
sys.exit(0 if max(map(abs, tail), default=0) <= 800 else 1)
EOF
}
size() { stat -c %s "$rec"; }

QT_QPA_PLATFORM=xcb env -C "$data" "$game" >"$out/autoplay.game.log" 2>&1 &
game_pid=$!
alive() { kill -0 "$game_pid" 2>/dev/null || fail "the game ended unexpectedly"; }
ABOUT='^Acerca de\.\.$' MAIN='^Gemora Para Windows$' END='^Fin del juego$'

wait_for 30 found "$ABOUT" || fail "no about box"
xdotool windowactivate --sync "$(window "$ABOUT")" 2>/dev/null || true
xdotool key Return
wait_for 10 gone "$ABOUT" || fail "Enter did not close the about box"
main=$(window "$MAIN")
[ -n "$main" ] || fail "no main window"

# A larger window shows the whole board; its centre carries the only
# magenta on the screen, its star.
xdotool windowmove --sync "$main" 10 10
xdotool windowsize --sync "$main" 1100 1000
xdotool windowactivate --sync "$main"
shot() { alive; import -window root "$out/$1"; }
# The same place in two screenshots in a row: the view has taken the
# window's new size.
star="" before=""
centre() {
  shot autoplay-board.png
  before=$star
  star=$(convert "$out/autoplay-board.png" -fill black +opaque '#FF00FF' -format '%@' info: 2>/dev/null)
  [[ $star =~ ^([1-9][0-9]*)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 1
  cx=$((BASH_REMATCH[3] + BASH_REMATCH[1] / 2))
  cy=$((BASH_REMATCH[4] + BASH_REMATCH[2] / 2))
  [ "$star" = "$before" ]
}
wait_secs 30 centre || fail "the board's centre is not on the screen (${star:-none})"
say "board centre at ($cx, $cy)"
field="899x899+$((cx - 449))+$((cy - 449))"

# The game's windows on the screen: a menu that opens is one more.
windows() { xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | wc -l; }
more() { [ "$(windows)" -gt "$1" ]; }
as_many() { [ "$(windows)" -eq "$1" ]; }
base=$(windows)
# The warnings off, from the board's pop-up menu over an empty corner point:
# "Avisar penúltima captur&a" and "Avisar &4 en raya" (3 is off already).
for k in a 4; do
  xdotool mousemove --sync $((cx + 31 * 13)) $((cy - 31 * 13)) click 3
  wait_for 10 more "$base" || fail "the board's pop-up menu did not open"
  xdotool key "$k"
  wait_for 10 as_many "$base" || fail "the board's pop-up menu did not close"
done
# "&Oponente" > "&Jugar automáticamente".
xdotool windowactivate --sync "$main"
xdotool key alt+o
wait_for 10 more "$base" || fail "the menu Oponente did not open"
xdotool key j
wait_for 10 as_many "$base" || fail "the menu Oponente did not close"

# The last-move frame (pure red, one pixel wide) inside the board's edge,
# and whether the gem it frames is green (the computer's).
frame() {
  local f
  f=$(convert "$out/$1" -crop "$field" +repage -fill black +opaque '#FF0000' -format '%@' info: 2>/dev/null)
  [[ $f =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] && [ "${BASH_REMATCH[1]}" -ge 20 ] || return 1
  echo "$f"
}
# The colour of the gem in the frame $2: green (the computer's) or yellow.
colour_in() {
  local rgb r g b
  [[ $2 =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 1
  rgb=$(convert "$out/$1" -crop "$field" +repage \
    -crop "$((BASH_REMATCH[1] - 10))x$((BASH_REMATCH[2] - 10))+$((BASH_REMATCH[3] + 5))+$((BASH_REMATCH[4] + 5))" \
    +repage -scale '1x1!' -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:)
  read -r r g b <<<"$rgb"
  if [ "$g" -gt $((r + 40)) ] && [ "$g" -gt $((b + 40)) ]; then
    echo green
  elif [ "$r" -gt $((b + 60)) ] && [ "$g" -gt $((b + 40)) ]; then
    echo yellow
  fi
}
# The computer has answered: the frame is on a green gem, away from $last
# or after it was seen on the person's yellow one, or long after the
# person's move (the computer may play again where its last gem was
# captured).
answered() {
  [ -n "$(window "$END")" ] && fail "the game ended after round $round"
  shot autoplay-now.png
  now=$(frame autoplay-now.png) || return 1
  case $(colour_in autoplay-now.png "$now") in
    yellow) seen_person=1; return 1 ;;
    # Where the person's frame was not caught (a screenshot can take longer
    # than the half second it shows), the same green frame well after the
    # person's move is the computer's answer on that point again.
    green) [ "$now" != "$last" ] || [ "$seen_person" = 1 ] || [ $(($(date +%s%3N) - moved_at)) -ge 2500 ] ;;
    *) return 1 ;;
  esac
}

# Silence before the first move: the about box's sound has ended.
wait_secs 30 quiet_since 300 "$(size)" || fail "the about box's sound does not end"

last="" round=0
moves_person=0
for round in $(seq 10); do
  case $round in
    1) xdotool mousemove --sync "$cx" "$cy" click 1 ;;                     # the centre
    2) xdotool mousemove --sync $((cx - 31 * 6)) "$cy" click 1 ;;          # outside the central square
    *) xdotool windowactivate --sync "$main"; xdotool key ctrl+f ;;
  esac
  moves_person=$((moves_person + 1))
  moved_at=$(date +%s%3N)
  seen_person=0
  wait_secs 60 answered || fail "no answer of the computer in round $round"
  last=$now
  # A player's pace: the next move once the answer's sound has ended.
  mark=$(size)
  wait_secs 30 quiet_since 300 "$mark" || fail "the recording does not go quiet after round $round"
done
cp "$out/autoplay-now.png" "$out/autoplay-20-moves.png"
kill "$rec_pid"
wait "$rec_pid" 2>/dev/null || true
rec_pid=""

python3 "$here/count_sounds.py" "$rec" "$data/logo.wav" "$data/Gema.Wav" "$data/Aviso.wav" "$data/fin.wav" \
  >"$out/autoplay.heard"
heard() { awk -v n="$1" '$1 == n { print $2 }' "$out/autoplay.heard"; }
moves=$((2 * moves_person))
say "moves: $moves; heard: $(tr '\n' ' ' <"$out/autoplay.heard")"
status=0
[ "$(heard Gema.Wav)" = "$moves" ] || { say "FAIL: $(heard Gema.Wav) move sounds heard of $moves moves"; status=1; }
[ "$(heard Aviso.wav)" = 0 ] && [ "$(heard fin.wav)" = 0 ] || { say "FAIL: a warning or an end of game was heard"; status=1; }
[ "$(heard logo.wav)" -le 1 ] || { say "FAIL: the about box's sound more than once"; status=1; }
grep '^unknown' "$out/autoplay.heard" && { say "FAIL: sounds of unexpected lengths (merged or cut)"; status=1; }
[ "$status" = 0 ] && say "$moves moves, $moves move sounds heard; screenshot in $out/autoplay-20-moves.png"
exit $status
