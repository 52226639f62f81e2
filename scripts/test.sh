#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test: the whole
# suite, then the engine and engine-program tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

bash scripts/install-deps.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DGEMORA_SANITIZE=ON -DGEMORA_UI=OFF -DGEMORA_BENCH=OFF
cmake --build build-asan -j"$jobs" --target engine_tests gemora-engine
ctest --test-dir build-asan --output-on-failure -j"$jobs"
