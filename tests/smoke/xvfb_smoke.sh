#!/usr/bin/env bash
# The game in a real X window: starts it in a private Xvfb server (Qt's xcb
# platform, no window manager), closes the about box by its title button,
# plays a few moves against the computer and takes one back, all through
# real input events (xdotool), and checks from screenshots that the board
# shows what was played. The screenshots stay in OUT_DIR.
#
# Usage: xvfb_smoke.sh GAME DATA_DIR OUT_DIR
#   GAME: the game program; DATA_DIR: the folder holding its sounds (beside
#   the program); OUT_DIR: where the screenshots and logs go, and the folder
#   the game is started from.
set -euo pipefail

game=$1 data=$2 out=$3
mkdir -p "$out"
rm -f "$out"/gemora-*.png "$out"/*.log "$out"/display

source "$(dirname "$0")/x_session.sh"
need_tools Xvfb xdotool import convert
[ -x "$game" ] || fail "no game program at $game"
[ -d "$data" ] || fail "no data folder at $data"

start=$(date +%s.%N)

# A private X server on a display number it picks itself.
start_x 1280x1024 "$out/"
say "Xvfb on $DISPLAY"

# The game, started from another folder: it finds its sounds beside itself.
QT_QPA_PLATFORM=xcb env -C "$out" "$game" >"$out/gemora.log" 2>&1 &
game_pid=$!

# Pixel counts of the board's picture: white and the red band over the
# whole board, yellow and green gems inside the band (set by counted).
histogram() { convert "$out/$1" -crop "$2" +repage -format %c histogram:info:- | tr '(),:' '    '; }
count() {
  {
    histogram "$1" "$board" | awk '{ if ($2 == 255 && $3 == 255 && $4 == 255) w += $1
                                     if ($2 == 176 && $3 == 20 && $4 == 24) b += $1 }
                                   END { printf "%d %d ", w, b }'
    histogram "$1" "$field" | awk '{ if ($2 > 180 && $3 > 140 && $4 < 100) y += $1
                                     if ($3 > $2 + 40 && $3 > $4 + 40) g += $1 }
                                   END { printf "%d %d\n", y, g }'
  }
}
# Takes screenshots into $1 until its counts satisfy the condition $2, for up
# to a minute: the game works through the input at its own pace.
settle_counts() {
  local name=$1 condition=$2
  counted() { alive; read -r white band yellow green < <(count "$name"); eval "$condition"; }
  settle 60 "$out/$name" counted
}

# The about box opens modally over the main window.
wait_for 60 found '^Acerca de\.\.$' || fail "no about box"
about=$(window '^Acerca de\.\.$')
main=$(window '^Gemora Para Windows$')
[ -n "$main" ] || fail "no main window"
[ "$(xdotool getwindowname "$about")" = "Acerca de.." ] || fail "about box caption: $(xdotool getwindowname "$about")"
[ "$(xdotool getwindowname "$main")" = "Gemora Para Windows" ] || fail "main window caption: $(xdotool getwindowname "$main")"

# Its title button "GEMORA" (161 x 61 at (0, 260)) is its only way out.
eval "$(xdotool getwindowgeometry --shell "$about")"
xdotool mousemove --sync $((X + 80)) $((Y + 290)) click 1
wait_for 60 gone '^Acerca de\.\.$' || fail "the about box did not close"
alive
import -window root "$out/gemora-start.png"

# A larger window shows the whole board, red band included.
xdotool windowmove --sync "$main" 10 10
xdotool windowsize --sync "$main" 1100 1000

# The board's centre carries the only magenta on the screen: its star; the
# whole board shows once its red band does, all round it.
board_shown() {
  alive
  star=$(convert "$out/gemora-board.png" -fill black +opaque '#FF00FF' -format '%@' info:)
  [[ $star =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 1
  cx=$(( BASH_REMATCH[3] + BASH_REMATCH[1] / 2 ))
  cy=$(( BASH_REMATCH[4] + BASH_REMATCH[2] / 2 ))
  board="961x961+$((cx - 480))+$((cy - 480))"
  # Inside the edge points, where the band's yellow ornaments are not.
  field="899x899+$((cx - 449))+$((cy - 449))"
  read -r white band yellow green < <(count gemora-board.png)
  [ "$band" -gt 5000 ]
}
settle 60 "$out/gemora-board.png" board_shown ||
  fail "the whole board is not on the screen (magenta at '$star', band ${band:-0} pixels)"
say "board centre at ($cx, $cy)"

# A click on the point (row, column).
click() { xdotool mousemove --sync $((cx + 31 * $2)) $((cy + 31 * $1)) click 1; }

# Three moves of the player, each answered by the computer after a click
# anywhere on the board; the third gem of a game lies outside the centre.
# A gem covers some 450 yellow or 640 green pixels: each move is awaited
# on the screen before the next click.
for p in "0 0" "-4 -4" "4 -5"; do
  before=$yellow
  click $p
  settle_counts gemora-played.png "[ \$yellow -gt $((before + 300)) ]" ||
    fail "the player's gem at ($p) does not show (yellow $before, then $yellow pixels)"
  before=$green
  click 12 12
  settle_counts gemora-played.png "[ \$green -gt $((before + 400)) ]" ||
    fail "the computer's answer does not show (green $before, then $green pixels)"
done
[ "$yellow" -gt 1200 ] && [ "$green" -gt 1700 ] ||
  fail "the board does not show three gems of each side (yellow $yellow, green $green pixels)"
say "after the moves: white $white, band $band, yellow $yellow, green $green"
played_yellow=$yellow played_green=$green

# The board's pop-up menu, opened by the right button over an empty point,
# and its item "&Deshacer movimiento" by its accelerator: the computer's
# last gem goes.
windows=$(shown "$game_pid")
xdotool mousemove --sync $((cx + 31 * 11)) $((cy - 31 * 11)) click 3
wait_for 60 more_shown "$game_pid" "$windows" || fail "the board's pop-up menu did not open"
xdotool key d
settle_counts gemora-smoke.png '[ $((played_green - green)) -gt 400 ]' ||
  fail "the take-back did not remove the computer's gem (green $played_green, then $green pixels)"
alive
say "after the take-back: white $white, band $band, yellow $yellow, green $green"
[ "$white" -gt 500000 ] || fail "the board's white field is missing"
[ "$band" -gt 5000 ] || fail "the board's red band is missing"
[ "$yellow" -ge $((played_yellow - 50)) ] || fail "the take-back removed a player's gem"
[ "$green" -gt 1000 ] || fail "the take-back removed more than one gem"

# Leaving by the menu command's shortcut Alt+X ends the program cleanly.
xdotool windowfocus --sync "$main" 2>/dev/null || true
xdotool key alt+x
if wait_for 60 bash -c "! kill -0 $game_pid 2>/dev/null"; then
  status=0
  wait "$game_pid" || status=$?
  game_pid=""
  [ "$status" -eq 0 ] || fail "the game ended with status $status"
else
  fail "Alt+X did not close the game"
fi

say "OK in $(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }') s; screenshots in $out"
