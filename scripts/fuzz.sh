#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz/ with clang++ (libFuzzer,
# AddressSanitizer, UndefinedBehaviorSanitizer) and runs each of them for
# SECONDS seconds (default 60; 0 runs the corpora once and stops), starting
# from the committed seed corpus. Fails on any finding: a crash, a broken
# property, a sanitizer report, a leak, an input slower than 10 s or a
# run-away memory use. A finding is saved under BUILD/artifacts/; replay it
# with BUILD/fuzz_TARGET FILE.
#
#   bash scripts/fuzz.sh [SECONDS]
#
# GEMORA_FUZZ_BUILD chooses the build folder (default build-fuzz). The
# corpus that a run grows is kept in BUILD/corpus/TARGET for the next run;
# the seed corpus in the repository is only read. Paths given to the targets
# are absolute: the protocol target works in a temporary folder of its own.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
seconds=${1:-60}
build=${GEMORA_FUZZ_BUILD:-build-fuzz}
case "$build" in /*) ;; *) build="$root/$build" ;; esac

cmake -S tests/fuzz -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)"

# The targets write their temporary files in memory when they can: much
# faster than a disk, since saving a profile syncs it.
tmp=${TMPDIR:-/tmp}
[ -d /dev/shm ] && [ -w /dev/shm ] && tmp=/dev/shm

if [ "$seconds" -eq 0 ]; then length=(-runs=0); else length=(-max_total_time="$seconds"); fi

status=0
for target in profile protocol game; do
  work="$build/corpus/$target"
  session="$build/artifacts/fuzz_$target-session.txt"
  mkdir -p "$work" "$build/artifacts"
  options=(-timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "${length[@]}"
           -artifact_prefix="$build/artifacts/fuzz_$target-")
  [ -f "$root/tests/fuzz/$target.dict" ] && options+=(-dict="$root/tests/fuzz/$target.dict")
  log="$build/fuzz_$target.log"
  echo "fuzz_$target: running for ${seconds} s"
  if TMPDIR="$tmp" UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 GEMORA_FUZZ_SESSION="$session" \
      "$build/fuzz_$target" "${options[@]}" "$work" "$root/tests/fuzz/corpus/$target" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz_$target: ${runs:-?} executions, nothing found"
    rm -f "$session"
  else
    status=1
    echo "fuzz_$target: FINDING (full log in $log):"
    first=$(grep -n -m1 -E 'ERROR|broken property|runtime error' "$log" | cut -d: -f1 || true)
    if [ -n "$first" ]; then sed -n "$((first > 3 ? first - 3 : 1)),$((first + 40))p" "$log"; else tail -40 "$log"; fi
    grep -E '^(Test unit written to|Base64)' "$log" || true
    [ -s "$session" ] && echo "fuzz_$target: the session up to the finding: $session"
  fi
done
exit $status
