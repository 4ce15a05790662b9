#!/usr/bin/env bash
# Runs shellcheck (with the settings of .shellcheckrc) over every shell script
# of the project: each file that git tracks, or would add, and that ends in .sh
# or starts with a #! line for a shell. Sourced files, which have no #! line,
# name their shell in a "# shellcheck shell=bash" line. Fails, showing the
# findings, when there are any.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts=()
while IFS= read -r -d '' file; do
  [ -f "$file" ] || continue
  if [[ "$file" == *.sh ]] || head -n 1 "$file" | grep -qE '^#!.*[/ ](ba|da|k|z)?sh([[:space:]]|$)'; then
    scripts+=("$file")
  fi
done < <(git ls-files -z --cached --others --exclude-standard)
shellcheck "${scripts[@]}"
echo "shellcheck: ${#scripts[@]} shell scripts, nothing found"
