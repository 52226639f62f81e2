#!/usr/bin/env bash
# The review of a saved game in a real X window under a window manager
# (openbox): a game of 30 moves opened with "Abrir partida...", the list of
# moves shown (Ctrl+L), the window maximised, "Partida" > "Analizar
# partida" from the keyboard; once the graph is drawn, the list is stepped
# through with the Up key and left with Esc. The screenshots stay in
# OUT_DIR: review-list.png (the reviewed list and the graph), review-step.png
# (a move shown with the better move), review-back.png (the game again,
# which must look as before the stepping).
#
# Usage: xvfb_review.sh GAME DATA_DIR OUT_DIR GAME_FILE
set -euo pipefail

game=$1 data=$2 out=$3 file=$4
mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.log "$out"/display

source "$(dirname "$0")/x_session.sh"
need_tools Xvfb openbox xdotool xprop xwininfo import convert compare
[ -x "$game" ] || fail "no game program at $game"
[ -f "$file" ] || fail "no game file at $file"

start_x 1280x800 "$out/" openbox
say "Xvfb on $DISPLAY with openbox"

QT_QPA_PLATFORM=xcb env -C "$data" "$game" >"$out/gemora.log" 2>&1 &
game_pid=$!

shot() { sleep 0.7; alive; import -window root "$out/$1"; }
key() { xdotool key --delay 120 "$@"; sleep 0.4; alive; }

close_about_with_enter

# The game file, through the open dialog.
key ctrl+o
wait_for 10 found '^Abrir partida$' || fail "no open dialog"
sleep 0.5
xdotool type --delay 20 "$file"
key Return
wait_for 10 gone '^Abrir partida$' || fail "the open dialog did not close"
key ctrl+l
# Maximised: a double click on the title bar.
read -r _ _ top _ < <(xprop -id "$main" _NET_FRAME_EXTENTS | sed 's/.*= *//; s/,/ /g')
cx=$(xwininfo -id "$main" | awk '/Absolute upper-left X/ { print $NF }')
cy=$(xwininfo -id "$main" | awk '/Absolute upper-left Y/ { print $NF }')
xdotool mousemove --sync $((cx + 150)) $((cy - top / 2)) click --repeat 2 --delay 80 1
sleep 1.5

# "Partida" > "Analizar partida" (Alt+P, Z); the graph's line is drawn in
# (32, 80, 160) once the review is in.
key alt+p z
drawn() {
  import -window root "$out/wait.png"
  [ "$(convert "$out/wait.png" -fill black +opaque 'rgb(32,80,160)' -fill white -opaque 'rgb(32,80,160)' \
        -format '%[fx:int(mean*w*h)]' info:)" -gt 100 ]
}
wait_for 120 drawn || fail "the review did not finish within two minutes"
rm -f "$out/wait.png"
shot review-list.png

# Into the list (a click on its last row), then up through the moves.
eval "$(xdotool getwindowgeometry --shell "$main")"
say "window: ${WIDTH}x${HEIGHT} at $X,$Y"
# Row 1 of the list, below the graph, at its place on this screen.
xdotool mousemove --sync $((X + WIDTH - 200)) 209 click 1
sleep 0.5
key End
shot review-before.png
xdotool key --delay 120 Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up
# The better move blinks as a hint does, in (255, 128, 0): the screenshot
# is taken while it shows.
framed() {
  import -window root "$out/review-step.png"
  [ "$(convert "$out/review-step.png" -fill black +opaque 'rgb(255,128,0)' -fill white -opaque 'rgb(255,128,0)' \
        -format '%[fx:int(mean*w*h)]' info:)" -gt 20 ]
}
wait_for 3 framed || fail "the better move is not framed"
key Escape
shot review-back.png
# A move shown: the board differs from the game's.
compare -metric AE -crop 640x700+40+40 "$out/review-before.png" "$out/review-step.png" null: 2>"$out/diff.txt" || true
diff=$(cut -d' ' -f1 <"$out/diff.txt")
[ "${diff%%.*}" -gt 500 ] || fail "the Up key showed no earlier move ($diff pixels differ)"
# Back in the game: the board as before the stepping (the list's selection
# is the last move in both).
compare -metric AE -crop 990x740+0+40 "$out/review-before.png" "$out/review-back.png" null: 2>"$out/diff.txt" || true
diff=$(cut -d' ' -f1 <"$out/diff.txt")
say "pixels of the board that differ after the stepping: $diff"
[ "${diff%%.*}" -lt 50 ] || fail "the board is not as it was after Esc ($diff pixels differ)"
say "reviewed, stepped and back; screenshots in $out"
