#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"

bash scripts/install-deps.sh
jobs="$(nproc)"

echo "== Layout of the C++ files (.clang-format), shellcheck over every shell script =="
bash scripts/check-format.sh
bash scripts/check-shell-scripts.sh

echo "== Tests (warnings as errors, GUI tests under Xvfb) =="
cmake --preset dev >/dev/null
cmake --build --preset dev --parallel "$jobs"
# -noreset: otherwise Xvfb starts over whenever its last client leaves and
# refuses whoever connects in that moment (a test starting just then).
xvfb-run -a -s "-noreset -screen 0 1280x1024x24 -dpi 96" \
  ctest --preset dev --parallel "$jobs"

echo "== Core and logic tests under AddressSanitizer and UndefinedBehaviorSanitizer =="
cmake --preset asan >/dev/null
cmake --build --preset asan --parallel "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --preset asan --parallel "$jobs"

echo "== Debian package: built, validated, installed, started from PATH, removed =="
bash scripts/test-debian-package.sh

echo "== Fuzzing: each libFuzzer harness for a bounded time (clang, build-fuzz) =="
# A fixed seed: the test command's runs follow much the same course wherever
# they run (libFuzzer still takes some turns from timing). Exploring runs are
# longer and take a new seed each time (docs/testing.md, Fuzzers).
QUILLA_FUZZ_SEED="${QUILLA_FUZZ_SEED:-1}" bash scripts/run-fuzzers.sh

echo "== Windows lane: mingw-w64 cross-build, tests under Wine =="
bash scripts/test-windows.sh

echo "== Windows program: packages built, installed under Wine, used as a user would =="
bash scripts/test-windows-program.sh
