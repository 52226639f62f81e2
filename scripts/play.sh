#!/usr/bin/env bash
# Installs what is needed, builds Gemora and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
# The game reads its help file from a path fixed at build time: here, the
# copy that the build puts into build/share/gemora/.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DGEMORA_HELP_FILE="$PWD/build/share/gemora/Wingemora.hlp"
cmake --build build -j"$(nproc)"

if [ -x build/bin/gemora ]; then
  # The game looks for its sounds in the working directory.
  cd build/share/gemora
  exec ../../bin/gemora
fi
echo "Built everything; the game's windows are not there yet. The engine program is build/bin/gemora-engine."
