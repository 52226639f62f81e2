#!/usr/bin/env bash
# The game's windows as a player sees them, in a private Xvfb server with a
# window manager (openbox), at a Qt scale factor, without sound (so that the
# warnings come as boxes): the about box closed by Esc and, shown again, by
# Alt+F4; the computer waiting for a click; against a person, a diagonal of
# four warned in an "ATENCION" box and the fifth gem's win with its line; the
# window maximised; the board at 150 %; "Ajustar a la ventana" in a small
# window; the help window, which must lie within the screen. No pointer
# event is sent. The screenshots stay in OUT_DIR (looks-*.png).
#
# Usage: xvfb_looks.sh GAME DATA_DIR OUT_DIR [SCALE]
set -euo pipefail

game=$1 data=$2 out=$3 scale=${4:-1}
mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.log "$out"/display

source "$(dirname "$0")/x_session.sh"
need_tools Xvfb openbox xdotool xwininfo import
[ -x "$game" ] || fail "no game program at $game"

start_x 1280x1024 "$out/" openbox
say "Xvfb on $DISPLAY with openbox, scale factor $scale"

# No sound server: every warning comes as a box.
QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale PULSE_SERVER=unix:/nonexistent env -C "$data" "$game" \
  >"$out/gemora.log" 2>&1 &
game_pid=$!

shot() { sleep 0.8; alive; import -window root "$out/looks-$1.png"; }
key() { xdotool key --delay 60 "$@"; sleep 0.3; alive; }
# The key $2 pressed $1 times.
keys() { local i; for ((i = 0; i < $1; i++)); do xdotool key --delay 20 "$2"; done; sleep 0.2; alive; }

ABOUT='^Acerca de\.\.$' MAIN='^Gemora Para Windows$'
wait_for 30 found "$ABOUT" || fail "no about box"
sleep 1
shot 1-about
key Escape
wait_for 10 gone "$ABOUT" || fail "Esc did not close the about box"
key alt+a Return
wait_for 10 found "$ABOUT" || fail "\"Acerca de ...\" did not show the about box"
sleep 0.5
key alt+F4
wait_for 10 gone "$ABOUT" || fail "Alt+F4 did not close the about box"
main=$(window "$MAIN")
[ -n "$main" ] || fail "no main window"

# The player on the centre; the computer waits for a click.
key Home Return
shot 2-waiting
# A person plays the opponent on row -10; the player's diagonal from the
# centre to (3, 3) is four in a row, warned in a box; (4, 4) wins.
key alt+o h
keys 10 Up; keys 10 Left; key Return    # (-10, -10)
keys 13 Down; keys 13 Right; key Return # (3, 3)
keys 13 Up; keys 8 Left; key Return     # (-10, -5)
keys 11 Down; keys 6 Right; key Return  # (1, 1)
keys 11 Up; keys 1 Left; key Return     # (-10, 0)
keys 12 Down; keys 2 Right; key Return  # (2, 2)
wait_for 10 found '^ATENCION$' || fail "no warning box for four in a row"
shot 3-warning
key Return
wait_for 10 gone '^ATENCION$' || fail "the warning box stayed"
keys 12 Up; keys 3 Right; key Return    # (-10, 5)
keys 14 Down; keys 1 Left; key Return   # (4, 4)
wait_for 10 found '^Fin del juego$' || fail "no end-of-game dialog"
shot 4-end
key Return
wait_for 10 gone '^Fin del juego$' || fail "the end-of-game dialog stayed"

xdotool windowsize "$main" 100% 100%
shot 5-maximised
key ctrl+plus ctrl+plus
shot 6-zoom150
key ctrl+0
xdotool windowsize "$main" $((483 * scale)) $((420 * scale))
sleep 1
key alt+v j
shot 7-fitted

# The help window lies within the screen, its title bar included.
key F1
wait_for 10 found '^Ayuda de Gemora$' || fail "no help window"
shot 8-help
help=$(window '^Ayuda de Gemora$')
eval "$(xdotool getwindowgeometry --shell "$help")"
read -r _ _ top bottom < <(xprop -id "$help" _NET_FRAME_EXTENTS | sed 's/.*= *//; s/,/ /g')
screen_height=$(xdotool getdisplaygeometry | awk '{ print $2 }')
say "help window ${WIDTH}x${HEIGHT} at $X,$Y, frame top $top bottom $bottom, screen height $screen_height"
[ $((Y + HEIGHT + ${bottom:-0})) -le "$screen_height" ] || fail "the help window runs off the screen"
[ $((Y - ${top:-0})) -ge 0 ] || fail "the help window's title bar is off the screen"
say "looked at; screenshots in $out"
