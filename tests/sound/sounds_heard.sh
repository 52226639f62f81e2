#!/usr/bin/env bash
# Plays each of the game's sounds many times at a player's pace through the
# game's sound slots, records the sound server's output (the monitor of its
# default output, with parec) and checks that every play was heard: the
# sounds in the recording, told apart by their lengths, must be exactly the
# plays started. Each sound is also played twice over itself, the second
# play a little after the first (as two moves close together play it): both
# must be heard, as one sound that much longer. Exit 77 (skipped) when no
# sound server answers.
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

# Plays per sound, the pause after each playing has ended (ms), the wait
# option, and the time after which each playing is played again (ms).
read -r -a plays <<<"${SOUNDS_HEARD_PLAYS:-Gema.Wav:16:350:w Gema.Wav:10:350:w:100 Aviso.wav:16:300:w Aviso.wav:6:300:w:250 fin.wav:6:400 fin.wav:3:400::600 logo.wav:6:400}"
# The name each request is reported and counted under, and how many of it.
kind() { IFS=: read -r n _ _ _ again <<<"$1"; echo "$n${again:++$again}"; }
kinds=() wants=()
for p in "${plays[@]}"; do
  kinds+=("$(kind "$p")")
  IFS=: read -r _ count _ <<<"$p"
  wants+=("$count")
done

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

python3 "$here/count_sounds.py" "$rec" "${kinds[@]/#/$sounds/}" | tee "$out/sounds_heard.txt"

status=0
for i in "${!kinds[@]}"; do
  name=${kinds[$i]} want=${wants[$i]}
  played=$(awk -v n="$name" '$1 == n { print $3 }' "$out/sounds_played.txt")
  heard=$(awk -v n="$name" '$1 == n { print $2 }' "$out/sounds_heard.txt")
  if [ "$played" != "$want" ] || [ "$heard" != "$want" ]; then
    say "FAIL: $name: $want asked, ${played:-0} started, ${heard:-0} heard"
    status=1
  else
    say "$name: $heard of $want heard"
  fi
done
if grep -q '^unknown' "$out/sounds_heard.txt"; then
  say "FAIL: sounds of unexpected lengths (cut or merged): $(sed -n 's/^unknown //p' "$out/sounds_heard.txt") ms"
  status=1
fi
exit $status
