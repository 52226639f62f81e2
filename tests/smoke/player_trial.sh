#!/usr/bin/env bash
# The game tried as a player would: a private X server with a window
# manager (Xvfb + openbox) and the sound server's output recorded (parec on
# the monitor of its default output). Four starts of twelve moves each
# between two people at the same screen, then, in the last start, a line of
# four warned about again and again (the fourth gem taken back and placed
# anew). Every sound the game should make (the about box's at each start,
# each move's, each warning's) must be in the recording. Also measures the
# start-up (program start to the about box on the screen) and the exit
# (Alt+X to the end of the process) over STARTS starts.
#
# Usage: player_trial.sh GAME SOUNDS_DIR OUT_DIR [STARTS]
# Exit 77 (skipped) without a sound server.
set -euo pipefail

game=$(realpath "$1") sounds=$(realpath "$2") out=$3 starts=${4:-20}
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
rm -f "$out"/trial-*.png "$out"/trial.*

say() { echo "player_trial: $*"; }
fail() { echo "player_trial: FAIL: $*" >&2; exit 1; }
for tool in Xvfb openbox xdotool import convert parec pactl python3; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh installs it)"
done
pactl info >/dev/null 2>&1 || { say "no sound server: skipped"; exit 77; }

source "$here/x_session.sh"

game_pid="" rec_pid=""
cleanup() {
  rm -rf "$game_home"
  for p in "$game_pid" "$rec_pid" "$wm_pid" "$xvfb_pid"; do
    [ -n "$p" ] && kill "$p" 2>/dev/null || true
  done
  wait 2>/dev/null || true
}
trap cleanup EXIT

now() { date +%s.%N; }
ms() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%d", (b - a) * 1000 }'; }

start_x 1280x1024 "$out/trial." openbox

ended() { ! kill -0 "$game_pid" 2>/dev/null; }
ABOUT='^Acerca de\.\.$' MAIN='^Gemora Para Windows$'

# Starts the game from the output folder; sets startup_ms.
start_game() {
  local t0
  t0=$(now)
  QT_QPA_PLATFORM=xcb env -C "$out" "$game" >>"$out/trial.game.log" 2>&1 &
  game_pid=$!
  wait_for 30 found "$ABOUT" || fail "no about box"
  startup_ms=$(ms "$t0" "$(now)")
}
close_about() {
  local w X Y
  w=$(window "$ABOUT")
  eval "$(xdotool getwindowgeometry --shell "$w")"
  xdotool mousemove --sync $((X + 80)) $((Y + 290)) click 1
  wait_for 10 gone "$ABOUT" || fail "the about box did not close"
}
# Leaves by Alt+X; sets exit_ms.
leave() {
  local t0 status=0
  xdotool windowactivate --sync "$(window "$MAIN")" 2>/dev/null || true
  t0=$(now)
  xdotool key alt+x
  wait_for 10 ended || fail "Alt+X did not end the game"
  exit_ms=$(ms "$t0" "$(now)")
  wait "$game_pid" || status=$?
  game_pid=""
  [ "$status" -eq 0 ] || fail "the game ended with status $status"
}

# 1. Start-up and exit times.
: >"$out/trial.times"
for i in $(seq "$starts"); do
  start_game
  close_about
  leave
  echo "$startup_ms $exit_ms" >>"$out/trial.times"
done
stats() { sort -n | awk '{ v[NR] = $1 } END { printf "median %d ms, worst %d ms", (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2), v[NR] }'; }
say "start-up over $starts starts: $(cut -d' ' -f1 "$out/trial.times" | stats)"
say "exit over $starts exits: $(cut -d' ' -f2 "$out/trial.times" | stats)"

# 2. Games between two people, every sound recorded, once the sound server
# plays nothing.
wait_for 60 bash -c '[ -z "$(pactl list short sink-inputs)" ]' || fail "the sound server still plays something"
parec --device="$(pactl get-default-sink).monitor" --format=s16le --rate=44100 --channels=1 --raw \
  >"$out/trial.raw" &
rec_pid=$!
wait_for 10 bash -c "[ \$(stat -c %s '$out/trial.raw' 2>/dev/null || echo 0) -gt 22050 ]" || fail "the recording does not start"

logos=0 gems=0 warnings=0
# The board's centre carries the only magenta on the screen: its star; the
# whole board shows once its red band does, all round it.
board_shown() {
  local star band
  star=$(convert "$out/trial-board.png" -fill black +opaque '#FF00FF' -format '%@' info:)
  [[ $star =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 1
  cx=$(( BASH_REMATCH[3] + BASH_REMATCH[1] / 2 ))
  cy=$(( BASH_REMATCH[4] + BASH_REMATCH[2] / 2 ))
  band=$(convert "$out/trial-board.png" -crop "961x961+$((cx - 480))+$((cy - 480))" +repage \
    -format %c histogram:info:- | tr '(),:' '    ' | awk '$2 == 176 && $3 == 20 && $4 == 24 { b += $1 } END { print b + 0 }')
  [ "$band" -gt 5000 ]
}
board_centre() {
  local main
  main=$(window "$MAIN")
  xdotool windowmove --sync "$main" 10 10
  xdotool windowsize --sync "$main" 1100 1000
  settle 60 "$out/trial-board.png" board_shown || fail "the whole board is not on the screen"
}
play() {  # a move on (row, column), at a player's pace
  xdotool mousemove --sync $((cx + 31 * $2)) $((cy + 31 * $1)) click 1
  sleep 0.7
}
take_back() {  # "&Deshacer movimiento" from the board's pop-up menu, at a player's pace
  local windows
  windows=$(shown "$game_pid")
  xdotool mousemove --sync $((cx + 31 * 13)) $((cy - 31 * 13)) click 3
  wait_for 60 more_shown "$game_pid" "$windows" || fail "the board's pop-up menu did not open"
  xdotool key d
  sleep 0.4
}

# Twelve moves far from each other: no captures, no lines, the third
# outside the central square.
moves=("0 0" "8 8" "-8 8" "8 -8" "-8 -8" "12 0" "0 12" "-12 0" "0 -12" "12 12" "-12 12" "12 -12")
for s in 1 2 3 4; do
  start_game
  logos=$((logos + 1))
  sleep 2.6  # the about box's sound
  close_about
  # "&Oponente" > "&Humano": two people at the same screen.
  xdotool windowactivate --sync "$(window "$MAIN")"
  windows=$(shown "$game_pid")
  xdotool key alt+o
  wait_for 60 more_shown "$game_pid" "$windows" || fail "the menu Oponente did not open"
  xdotool key h
  wait_for 60 fewer_shown "$game_pid" $((windows + 1)) || fail "the menu Oponente did not close"
  board_centre
  for m in "${moves[@]}"; do
    play $m
    gems=$((gems + 1))
  done
  import -window root "$out/trial-start$s.png"
  if [ "$s" -eq 4 ]; then
    # A line of four for the player, warned about; then taken back and
    # placed again, over and over.
    xdotool key ctrl+n
    sleep 0.5
    for m in "0 -5" "14 14" "0 -4" "-14 14" "0 -3" "14 -14"; do
      play $m
      gems=$((gems + 1))
    done
    for w in $(seq 24); do
      play 0 -2
      warnings=$((warnings + 1))
      sleep 0.3
      take_back
    done
    import -window root "$out/trial-warnings.png"
  fi
  leave
done
# The last sound reaches the recording through the server's buffers: a
# second more of it holds the sound's end.
recorded=$(stat -c %s "$out/trial.raw")
wait_for 60 bash -c "[ \$(stat -c %s '$out/trial.raw') -gt $((recorded + 88200)) ]" || fail "the recording stalls"
kill "$rec_pid"
wait "$rec_pid" 2>/dev/null || true
rec_pid=""

python3 "$here/../sound/count_sounds.py" "$out/trial.raw" \
  "$sounds/logo.wav" "$sounds/Gema.Wav" "$sounds/Aviso.wav" >"$out/trial.heard"
heard() { awk -v n="$1" '$1 == n { print $2 }' "$out/trial.heard"; }
status=0
for k in "logo.wav $logos" "Gema.Wav $gems" "Aviso.wav $warnings"; do
  set -- $k
  if [ "$(heard "$1")" = "$2" ]; then say "$1: $2 of $2 heard"; else say "FAIL: $1: $(heard "$1") heard of $2 played"; status=1; fi
done
grep '^unknown' "$out/trial.heard" && status=1
say "sounds recorded: $(( $(heard logo.wav) + $(heard Gema.Wav) + $(heard Aviso.wav) )) of $((logos + gems + warnings)) played"
exit $status
