#!/usr/bin/env bash
# Plays each of the game's sounds many times at a player's pace through the
# game's sound slots, records the sound server's output (the monitor of its
# default output, with parec) and checks that every play was heard: the
# sounds in the recording, told apart by their lengths, must be exactly the
# plays started. Exit 77 (skipped) when no sound server answers.
#
# Usage: sounds_heard.sh PLAYER SOUNDS_DIR OUT_DIR
set -euo pipefail

player=$1 sounds=$2 out=$3
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
rec="$out/sounds_heard.raw"

say() { echo "sounds_heard: $*"; }
if ! command -v parec >/dev/null || ! pactl info >/dev/null 2>&1; then
  say "no sound server: skipped"
  exit 77
fi
monitor="$(pactl get-default-sink).monitor"

# Plays per sound and the pause after each playing has ended (ms).
read -r -a plays <<<"${SOUNDS_HEARD_PLAYS:-Gema.Wav:16:350:w Aviso.wav:16:300:w fin.wav:6:400 logo.wav:6:400}"

parec --device="$monitor" --format=s16le --rate=44100 --channels=1 --raw >"$rec" &
rec_pid=$!
trap 'kill "$rec_pid" 2>/dev/null || true' EXIT
# The recording's size in bytes (44100 two-byte samples a second).
recorded() { stat -c %s "$rec" 2>/dev/null || echo 0; }
# Waits up to a minute for the recording to pass $1 bytes.
record_past() {
  local limit=$((SECONDS + 60))
  until [ "$(recorded)" -gt "$1" ]; do
    [ "$SECONDS" -ge "$limit" ] && { say "FAIL: the recording stalls at $(recorded) bytes"; exit 1; }
    sleep 0.05
  done
}
# The recording is running once a quarter of a second of it has come in.
record_past 22050
"$player" "$sounds" "${plays[@]}" | tee "$out/sounds_played.txt"
# The last sound reaches the recording through the server's buffers: half a
# second more of it holds the sound's end.
record_past $(( $(recorded) + 44100 ))
kill "$rec_pid"
wait "$rec_pid" 2>/dev/null || true
trap - EXIT

python3 "$here/count_sounds.py" "$rec" "$sounds"/Gema.Wav "$sounds"/Aviso.wav "$sounds"/fin.wav "$sounds"/logo.wav |
  tee "$out/sounds_heard.txt"

status=0
while read -r name _ played; do
  heard=$(awk -v n="$name" '$1 == n { print $2 }' "$out/sounds_heard.txt")
  want=${played}
  for p in "${plays[@]}"; do [ "${p%%:*}" = "$name" ] && { want=${p#*:}; want=${want%%:*}; }; done
  if [ "$played" != "$want" ] || [ "$heard" != "$want" ]; then
    say "FAIL: $name: $want asked, $played started, ${heard:-0} heard"
    status=1
  else
    say "$name: $heard of $want heard"
  fi
done <"$out/sounds_played.txt"
if grep -q '^unknown' "$out/sounds_heard.txt"; then
  say "FAIL: sounds of unexpected lengths (cut or merged): $(sed -n 's/^unknown //p' "$out/sounds_heard.txt") ms"
  status=1
fi
exit $status
