#!/usr/bin/env bash
# The game played with the keyboard alone, as a player would, in a private
# Xvfb server with a window manager (openbox), at a Qt scale factor: the
# about box closed with Enter, then Enter on the centre, Enter for the
# computer's answer, four Up and four Right, and Enter. The screenshots must
# show three gems (two of the player's, one of the computer's) and the
# keyboard cursor's frame; no pointer event is sent. The screenshots stay in
# OUT_DIR.
#
# Usage: xvfb_keyboard.sh GAME DATA_DIR OUT_DIR [SCALE]
set -euo pipefail

game=$1 data=$2 out=$3 scale=${4:-1}
mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.log "$out"/display

source "$(dirname "$0")/x_session.sh"
need_tools Xvfb openbox xdotool import convert
[ -x "$game" ] || fail "no game program at $game"

start_x 1600x1200 "$out/" openbox
say "Xvfb on $DISPLAY with openbox, scale factor $scale"

QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale env -C "$data" "$game" >"$out/gemora.log" 2>&1 &
game_pid=$!

shot() { alive; import -window root "$out/$1"; }
key() { xdotool key --delay 80 "$@"; alive; }

# Pixels on the screen: yellow gems (the player's), green gems (the
# computer's), the keyboard cursor's blue frame and the board's magenta star.
count() {
  convert "$out/$1" -format %c histogram:info:- | tr '(),:' '    ' |
    awk '{ if ($2 > 180 && $3 > 140 && $4 < 100) y += $1
           if ($3 > $2 + 40 && $3 > $4 + 40) g += $1
           if ($2 == 0 && $3 == 64 && $4 == 255) b += $1
           if ($2 == 255 && $3 == 0 && $4 == 255) m += $1 }
         END { printf "%d %d %d %d\n", y, g, b, m }'
}
# Screenshots into $1 until its counts (y, g, b, m) satisfy the condition $2,
# for up to a minute; the checks below say what is missing.
settle_counts() {
  local name=$1 condition=$2
  counted() { alive; read -r y g b m < <(count "$name"); eval "$condition"; }
  settle 60 "$out/$name" counted
}

wait_for 60 found '^Acerca de\.\.$' || fail "no about box"
wait_for 60 focused '^Acerca de\.\.$' || fail "the about box does not get the keyboard"
shot keyboard-1-about.png
key Return
wait_for 60 gone '^Acerca de\.\.$' || fail "Enter did not close the about box"
wait_for 60 focused '^Gemora Para Windows$' || fail "the main window does not get the keyboard"
settle_counts keyboard-2-start.png '[ "$m" -gt 0 ]' || fail "the board does not show"
y0=$y g0=$g b0=$b

key Return
settle_counts keyboard-3-centre.png '[ $((y - y0)) -gt $((100 * scale * scale)) ] && [ "$b" -gt $((60 * scale * scale)) ]' || true
y1=$y g1=$g b1=$b
key Return
settle_counts keyboard-4-answer.png '[ $((g - g1)) -gt $((100 * scale * scale)) ]' || true
y2=$y g2=$g b2=$b
key Up Up Up Up Right Right Right Right
shot keyboard-5-moved.png
key Return
one_yellow=$((y1 - y0))
settle_counts keyboard-6-three.png '[ $(((y - y2) * 10)) -gt $((one_yellow * 7)) ]' || true
y3=$y g3=$g b3=$b

say "yellow/green/blue pixels: start $y0/$g0/$b0, centre $y1/$g1/$b1, answer $y2/$g2/$b2, third $y3/$g3/$b3"
one_green=$((g2 - g1))
[ "$one_yellow" -gt $((100 * scale * scale)) ] || fail "no yellow gem after Enter on the centre"
[ "$one_green" -gt $((100 * scale * scale)) ] || fail "no green gem after Enter for the computer's answer"
[ "$b1" -gt $((60 * scale * scale)) ] || fail "no keyboard cursor frame after Enter"
second=$((y3 - y2))
# The second yellow gem brings about as many yellow pixels as the first.
[ $((second * 10)) -gt $((one_yellow * 7)) ] && [ $((second * 10)) -lt $((one_yellow * 13)) ] ||
  fail "the third gem is missing (yellow $second against $one_yellow)"
[ $((g3 * 10)) -gt $((g2 * 8)) ] || fail "the computer's gem vanished"
say "three gems on the board, no pointer used; screenshots in $out"
