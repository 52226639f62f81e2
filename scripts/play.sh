#!/usr/bin/env bash
# Installs what is needed, builds Gemora and starts the game. The game finds
# its sounds and its help in build/share/gemora, beside build/bin, from
# whatever folder it is started in.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"

if [ -x build/bin/gemora ]; then
  exec build/bin/gemora
fi
echo "Built everything; the game's windows are not there yet. The engine program is build/bin/gemora-engine."
