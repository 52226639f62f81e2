#!/usr/bin/env bash
# Checks that every C++ file git tracks is laid out as .clang-format says:
# lists the files clang-format would change and fails when there are any.
# Changes nothing; `bash scripts/format-check.sh --fix` formats them instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
bad=0
for f in "${files[@]}"; do
  if ! clang-format --dry-run --Werror "$f" >/dev/null 2>&1; then
    echo "not formatted: $f"
    bad=1
  fi
done
if [ "$bad" -ne 0 ]; then
  echo "Format these with: bash scripts/format-check.sh --fix"
fi
exit "$bad"
