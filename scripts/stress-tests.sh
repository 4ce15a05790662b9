#!/usr/bin/env bash
# Runs the dev suite, or the tests chosen by a CTest label or name pattern,
# again and again while busy loops keep the cores loaded, and prints how often
# each test failed. A test that fails now and then under load shows here.
#
#   scripts/stress-tests.sh [-n RUNS] [-k LOOPS] [-j JOBS] [-L LABEL | -R REGEX]
#
#   -n RUNS   how many times to run the chosen tests (default 10)
#   -k LOOPS  how many busy loops run meanwhile (default: one per core)
#   -j JOBS   how many tests run at once (default: one per core, as test.sh)
#   -L/-R     passed to ctest to choose the tests (default: every test)
#
# The dev tree must be built (./test.sh builds it). The tests run under one
# Xvfb, as in test.sh.
# Exits non-zero when any run failed; the log of each failed run is kept in
# build-dev/stress/.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=10
loops="$(nproc)"
jobs="$(nproc)"
choice=()
while getopts "n:k:j:L:R:" option; do
  case "$option" in
    n) runs="$OPTARG" ;;
    k) loops="$OPTARG" ;;
    j) jobs="$OPTARG" ;;
    L) choice=(-L "$OPTARG") ;;
    R) choice=(-R "$OPTARG") ;;
    *) sed -n '2,17p' "$0" >&2; exit 2 ;;
  esac
done

[[ -d build-dev ]] || { echo "build-dev is missing: run ./test.sh or cmake --build --preset dev first" >&2; exit 2; }
logs=build-dev/stress
rm -rf "$logs"
mkdir -p "$logs"

busy=()
stop_load() { ((${#busy[@]} == 0)) || kill "${busy[@]}" 2>/dev/null || true; }
trap stop_load EXIT
for ((i = 0; i < loops; i++)); do
  (while :; do :; done) &
  busy+=("$!")
done

declare -A failures=()
failed_runs=0
for ((run = 1; run <= runs; run++)); do
  log="$logs/run-$run.log"
  started=$SECONDS
  if xvfb-run -a -s "-noreset -screen 0 1280x1024x24 -dpi 96" \
    ctest --preset dev --parallel "$jobs" "${choice[@]}" --output-on-failure >"$log" 2>&1; then
    echo "run $run of $runs: passed ($((SECONDS - started)) s)"
    rm -f "$log"
  else
    failed_runs=$((failed_runs + 1))
    failed="$(sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (.*)$/\1/p' "$log")"
    echo "run $run of $runs: failed ($((SECONDS - started)) s): $(echo "$failed" | tr '\n' ' ')"
    while read -r test; do
      [[ -n "$test" ]] && failures["$test"]=$((${failures["$test"]:-0} + 1))
    done <<<"$failed"
  fi
done

echo "== $runs runs under $loops busy loops: $failed_runs failed =="
for test in "${!failures[@]}"; do
  echo "$test: failed ${failures[$test]} of $runs"
done | sort
((failed_runs == 0))
