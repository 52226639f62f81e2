#!/usr/bin/env bash
# The board zoomed in a real X window under a window manager (openbox): a
# gem played on the centre and the computer's answer, then Ctrl++ three
# times (200 %), then "Ajustar a la ventana" from the menu "Ver" and the
# window maximised by a double click on its title bar. The gems on the screen
# must grow with the zoom: four times the pixels at 200 %, and with the
# fitted squares once maximised. The screenshots stay in OUT_DIR
# (zoom-200.png, zoom-fitted.png).
#
# Usage: xvfb_zoom.sh GAME DATA_DIR OUT_DIR
set -euo pipefail

game=$1 data=$2 out=$3
mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.log "$out"/display

source "$(dirname "$0")/x_session.sh"
need_tools Xvfb openbox xdotool xprop xwininfo import convert
[ -x "$game" ] || fail "no game program at $game"

start_x 1920x1200 "$out/" openbox
say "Xvfb on $DISPLAY with openbox"

QT_QPA_PLATFORM=xcb env -C "$data" "$game" >"$out/gemora.log" 2>&1 &
game_pid=$!

shot() { sleep 0.7; alive; import -window root "$out/$1"; }
key() { xdotool key --delay 120 "$@"; sleep 0.4; alive; }

close_about_with_enter

shot zoom-start.png
key Return
key Return
sleep 1
shot zoom-100.png
key ctrl+plus ctrl+plus ctrl+plus
shot zoom-200.png

# The menu "Ver", "Ajustar a la ventana", then the window maximised.
key alt+v j
# The title bar lies above the client (xwininfo's place of it on the
# screen), in the frame's top extent.
read -r _ _ top _ < <(xprop -id "$main" _NET_FRAME_EXTENTS | sed 's/.*= *//; s/,/ /g')
[ -n "${top:-}" ] || fail "no frame extents from the window manager"
cx=$(xwininfo -id "$main" | awk '/Absolute upper-left X/ { print $NF }')
cy=$(xwininfo -id "$main" | awk '/Absolute upper-left Y/ { print $NF }')
xdotool mousemove --sync $((cx + 150)) $((cy - top / 2)) click --repeat 2 --delay 80 1
sleep 1.5
eval "$(xdotool getwindowgeometry --shell "$main")"
say "window after the double click: ${WIDTH}x${HEIGHT} at $X,$Y"
[ "$WIDTH" -gt 1800 ] || fail "the window was not maximised (${WIDTH}x${HEIGHT})"
shot zoom-fitted.png

# Gem pixels on the screen: yellow (the player's) and green (the computer's),
# less those of the capture counters' pictures (the start's).
count() {
  convert "$out/$1" -format %c histogram:info:- | tr '(),:' '    ' |
    awk '{ if ($2 > 180 && $3 > 140 && $4 < 100) y += $1
           if ($3 > $2 + 40 && $3 > $4 + 40) g += $1 }
         END { printf "%d %d\n", y, g }'
}
read -r y0 g0 < <(count zoom-start.png)
read -r y1 g1 < <(count zoom-100.png)
read -r y2 g2 < <(count zoom-200.png)
read -r y3 g3 < <(count zoom-fitted.png)
say "yellow/green pixels: start $y0/$g0, 100 % $y1/$g1, 200 % $y2/$g2, fitted $y3/$g3"
y1=$((y1 - y0)) y2=$((y2 - y0)) g1=$((g1 - g0)) g2=$((g2 - g0)) g3=$((g3 - g0))
[ "$y1" -gt 100 ] && [ "$g1" -gt 100 ] || fail "no gems at 100 %"
# Four times the pixels at twice the size, give or take the edges.
for pair in "$y1 $y2" "$g1 $g2"; do
  read -r a b <<<"$pair"
  [ $((b * 10)) -gt $((a * 34)) ] && [ $((b * 10)) -lt $((a * 46)) ] || fail "200 % is not twice the size ($a -> $b)"
done
# Maximised on a 1920 x 1200 screen, the fitted board's squares are about
# 36 pixels: the computer's gem (on white; the board's band is yellow) about
# (36 / 31)^2 = 1.35 times as large as at 100 %.
[ $((g3 * 10)) -gt $((g1 * 12)) ] && [ $((g3 * 10)) -lt $((g1 * 16)) ] ||
  fail "the fitted board's gem is not larger ($g1 -> $g3)"
say "zoomed and fitted; screenshots in $out"
