#!/usr/bin/env bash
# One small round of the tuner, as the test command runs it: the list, two
# shards played, a merge that refuses a missing shard and writes nothing,
# the merge of both, one that keeps the shape values as listed, and a new
# list from the fitted weights, played; a shard played again gives the same
# file.
# bench/tune_check.sh TUNE_GAMES
set -euo pipefail
tuner="$1"
cd "$(dirname "$0")/.."
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

"$tuner" shards --out "$dir/shards.txt" --shards 2 --games 2 --nodes 1500
for k in 1 2; do "$tuner" play "$dir/shards.txt" "$k" "$dir/r$k.txt"; done
if "$tuner" merge "$dir/shards.txt" "$dir/w.txt" "$dir/r1.txt" 2>/dev/null; then
    echo "merge accepted a missing shard" >&2
    exit 1
fi
[[ ! -e "$dir/w.txt" ]] || { echo "a failed merge wrote weights" >&2; exit 1; }
"$tuner" merge "$dir/shards.txt" "$dir/w.txt" "$dir/r1.txt" "$dir/r2.txt" >/dev/null
"$tuner" merge "$dir/shards.txt" "$dir/k.txt" --keep Forma,Propias "$dir/r1.txt" "$dir/r2.txt" >/dev/null
if "$tuner" merge "$dir/shards.txt" "$dir/bad.txt" --keep Formas "$dir/r1.txt" "$dir/r2.txt" 2>/dev/null || [[ -e "$dir/bad.txt" ]]; then
    echo "merge accepted --keep of an unknown weight" >&2
    exit 1
fi
listed="$(grep -o ' Forma=[^ ]* ' "$dir/shards.txt" | head -1)$(grep -o 'Propias=[^ ]*' "$dir/shards.txt" | head -1)"
kept="$(grep -o ' Forma=[^ ]* ' <(echo " $(cat "$dir/k.txt")"))$(grep -o 'Propias=[^ ]*' "$dir/k.txt")"
[[ "$listed" == "$kept" ]] || { echo "--keep moved a kept weight: $listed / $kept" >&2; exit 1; }
"$tuner" shards --out "$dir/next.txt" --shards 1 --games 1 --nodes 1500 --weights "$dir/w.txt"
# The fitted weights (crossings moved from nothing) play, their counted
# value checked against the evaluation's at every kept position.
grep -q 'Cruces=0,0,0,0,0,0,0,0,0,0,0,0 ' "$dir/w.txt" && { echo "the fit left every crossing at nothing" >&2; exit 1; }
"$tuner" play "$dir/next.txt" 1 "$dir/next1.txt"
"$tuner" play "$dir/shards.txt" 1 "$dir/again.txt"
cmp "$dir/r1.txt" "$dir/again.txt"
