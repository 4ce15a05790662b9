#!/usr/bin/env bash
# Installs what is missing, builds, and runs the test steps; exits non-zero on
# any failure. Each step configures and builds the trees it needs itself, so
# any step also runs alone.
#   ./test.sh               every step, in the order --list gives
#   ./test.sh --list        the steps and what each one does
#   ./test.sh STEP...       those steps alone, in the order given
set -euo pipefail
cd "$(dirname "$0")"

steps=(format options dev asan debian-package fuzz windows windows-program)
declare -A about=(
  [format]="layout of the C++ files (.clang-format), shellcheck over every shell script"
  [options]="every combination of the build options, and every preset, configures (build-options/)"
  [dev]="every test (build-dev/), warnings as errors, GUI tests under Xvfb"
  [asan]="core and logic tests under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/)"
  [debian-package]="Debian package: built, validated, installed, started from PATH, removed"
  [fuzz]="each libFuzzer harness for a bounded time (clang, build-fuzz/)"
  [windows]="mingw-w64 cross-build (build-win/), tests under Wine"
  [windows-program]="Windows packages built, installed under Wine, used as a user would"
)

step_format() {
  bash scripts/check-format.sh
  bash scripts/check-shell-scripts.sh
}

step_options() { bash scripts/check-build-options.sh; }

step_dev() {
  cmake --preset dev >/dev/null
  cmake --build --preset dev --parallel "$jobs"
  # -noreset: otherwise Xvfb starts over whenever its last client leaves and
  # refuses whoever connects in that moment (a test starting just then).
  xvfb-run -a -s "-noreset -screen 0 1280x1024x24 -dpi 96" \
    ctest --preset dev --parallel "$jobs"
}

step_asan() {
  cmake --preset asan >/dev/null
  cmake --build --preset asan --parallel "$jobs"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --preset asan --parallel "$jobs"
}

step_debian_package() { bash scripts/test-debian-package.sh; }

step_fuzz() {
  # A fixed seed: the test command's runs follow much the same course wherever
  # they run (libFuzzer still takes some turns from timing). Exploring runs are
  # longer and take a new seed each time (docs/testing.md, Fuzzers).
  QUILLA_FUZZ_SEED="${QUILLA_FUZZ_SEED:-1}" bash scripts/run-fuzzers.sh
}

step_windows() { bash scripts/test-windows.sh; }

step_windows_program() { bash scripts/test-windows-program.sh; }

if [ "${1:-}" = --list ]; then
  for step in "${steps[@]}"; do
    printf '%-16s %s\n' "$step" "${about[$step]}"
  done
  exit 0
fi

selected=("$@")
if [ ${#selected[@]} -eq 0 ]; then
  selected=("${steps[@]}")
fi
for step in "${selected[@]}"; do
  if [ -z "${about[$step]:-}" ]; then
    echo "test.sh: there is no step \"$step\"; ./test.sh --list names them" >&2
    exit 2
  fi
done

bash scripts/install-deps.sh
jobs="$(nproc)"
for step in "${selected[@]}"; do
  echo "== $step: ${about[$step]} =="
  "step_${step//-/_}"
done
