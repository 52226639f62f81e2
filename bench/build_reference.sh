#!/usr/bin/env bash
# Builds the engine program of one commit into a folder of its own, so that every match compares
# against the same build: bench/build_reference.sh [COMMIT [DIR]]
# (default: a3e83e0, the levels' search before the stronger expert, into /work/ref-COMMIT).
# The program lands in DIR/build/bin/gemora-engine.
set -euo pipefail

commit="${1:-a3e83e0}"
repo="$(git -C "$(dirname "$0")" rev-parse --show-toplevel)"
short="$(git -C "$repo" rev-parse --short=7 "$commit^{commit}")"
dir="${2:-/work/ref-$short}"
jobs="${JOBS:-4}"

if [[ -e "$dir/CMakeLists.txt" ]]; then
    echo "$dir already holds a source tree; building it again" >&2
else
    mkdir -p "$dir"
    git -C "$repo" archive "$short" | tar -x -C "$dir"
fi
cmake -S "$dir" -B "$dir/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DGEMORA_UI=OFF -DGEMORA_TESTS=OFF -DGEMORA_BENCH=OFF >/dev/null
cmake --build "$dir/build" --target gemora-engine -j"$jobs"
echo "$dir/build/bin/gemora-engine"
