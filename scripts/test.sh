#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test. In order:
#
#  1. scripts/install-deps.sh: Debian's packages for building and testing.
#  2. scripts/format-check.sh: every C++ file as .clang-format lays it out.
#  3. The main build (build/, RelWithDebInfo, warnings as errors).
#  4. A private sound server (PulseAudio with a null output) for the tests
#     that play sounds; without one they skip.
#  5. ctest in build/, every test, by label (`ctest -L LABEL` runs one part):
#     - engine: engine_tests (the engine, the rules of a game, the engine
#       program's protocol, the search against its plain reading, the search
#       signature at depths 1 to 3 on 1, 2 and 8 threads, the kept threads,
#       the players, the levels, the statistics), and a short match of two
#       levels through the engine program (bench/match.py, short_match);
#     - signature: the search signature at depth 4 on every benchmark
#       position and at depth 5 on three, on 2 and 8 threads, through the
#       engine program (bench/search_signature.py), and the same choice and
#       nodes on 1, 2 and 8 threads in random games with profiles of tiny
#       values (tests/threads_check.py);
#     - ui: the widget tests on the offscreen platform (settings and data in
#       temporary folders), the window at pixel ratio 2 (ui_tests_scale2,
#       ui_tests_zoom_scale2), and the include layers of engine/, tools/ and
#       ui/ (layers, also under engine);
#     - sound: every sound played many times, and twice close together, and
#       counted in a recording of the sound server's output
#       (tests/sound/sounds_heard.sh); twenty moves with "Jugar
#       automáticamente" in a real window give twenty move sounds
#       (tests/sound/autoplay_heard.sh);
#     - smoke, xvfb: the game in a real window under Xvfb, played by mouse
#       (tests/smoke/xvfb_smoke.sh) and by keyboard alone under openbox at
#       scale factors 1 and 2 (tests/smoke/xvfb_keyboard.sh), and zoomed to
#       200 % and fitted to a maximised window (tests/smoke/xvfb_zoom.sh);
#     - smoke, package: an install into a fresh prefix and the Debian
#       package, each started from another folder
#       (tests/smoke/install_check.sh).
#  6. AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/, Debug):
#     engine_tests and the engine program again.
#  7. ThreadSanitizer (build-tsan/, Debug): engine_tests and the widget tests
#     whose computer thinks on its worker, and the game review on its thread.
#  8. scripts/fuzz.sh: the fuzz targets (libFuzzer with the sanitizers), about
#     a minute each (GEMORA_FUZZ_SECONDS).
#  9. scripts/soak.py: a short soak, whole games through the engine program
#     built with the sanitizers, checked step by step.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

bash scripts/install-deps.sh

# Every C++ file is formatted as .clang-format says.
bash scripts/format-check.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGEMORA_WERROR=ON
cmake --build build -j"$jobs"

# A private sound server with a null output, so that the sound slots are
# tested against a real audio device and what it plays can be recorded from
# its monitor. Without rewinds, so that the recording holds every sound
# whole (a rewind reaches the output, not what its monitor has already
# handed to the recorder). Where it cannot start, the tests that need sound
# say so and skip.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
chmod 700 "$XDG_RUNTIME_DIR"
if pulseaudio -D --exit-idle-time=-1 -n --load="module-null-sink sink_name=gemora_null norewinds=1" \
     --load=module-native-protocol-unix >/dev/null 2>&1; then
  trap 'pulseaudio --kill >/dev/null 2>&1 || true' EXIT
else
  echo "No sound server: the tests that need an audio output will skip."
fi

ctest --test-dir build --output-on-failure -j"$jobs"

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DGEMORA_SANITIZE=ON -DGEMORA_UI=OFF -DGEMORA_BENCH=OFF
cmake --build build-asan -j"$jobs" --target engine_tests gemora-engine
ctest --test-dir build-asan --output-on-failure -j"$jobs"

# ThreadSanitizer: the engine tests (the search's stop and progress, the
# players side by side) and the widget tests whose computer thinks on its
# worker. Debian's Qt is not built with the sanitizer, so what Qt itself
# calls (its own thread pools, its locks) is left out of the check.
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DGEMORA_TSAN=ON -DGEMORA_BENCH=OFF
cmake --build build-tsan -j"$jobs" --target engine_tests ui_tests gemora-engine
export TSAN_OPTIONS="ignore_noninstrumented_modules=1"
build-tsan/bin/engine_tests
QT_QPA_PLATFORM=offscreen build-tsan/tests/ui/ui_tests --gtest_filter='Thinking*:AutoPlay*:Hint*:GameFlow*:Review*'
unset TSAN_OPTIONS

# The fuzz targets of tests/fuzz/ (libFuzzer with the sanitizers), about a
# minute each; GEMORA_FUZZ_SECONDS shortens them (0: the seed corpora only).
bash scripts/fuzz.sh "${GEMORA_FUZZ_SECONDS:-60}"

# A short soak: whole games through the engine program built with the
# sanitizers, checked step by step (scripts/soak.py --long for a long one).
python3 scripts/soak.py --engine build-asan/bin/gemora-engine
