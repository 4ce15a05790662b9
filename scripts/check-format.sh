#!/usr/bin/env bash
# Checks that every C++ file of the project is laid out as .clang-format says;
# fails, naming the files, when one is not. With --fix, formats them instead.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
if ! findings="$(clang-format --dry-run -Werror "${files[@]}" 2>&1)"; then
  grep -o '^[^:]*\.\(cpp\|h\)' <<<"$findings" | sort -u | sed 's/^/not formatted: /'
  echo "Run scripts/check-format.sh --fix to format them." >&2
  exit 1
fi
