#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang into build-fuzz/ and runs each for
# a bounded time (QUILLA_FUZZ_SECONDS, 30 by default), starting from the seeds
# in fuzz/corpus/. Inputs found to add coverage are kept in build-fuzz/corpus/,
# so a later run goes on where this one stopped. A crash, sanitizer report or
# broken invariant fails the script; the input is left in build-fuzz/findings/.
#
# QUILLA_FUZZ_SEED fixes libFuzzer's random seed (0, the default, picks a new
# one each run).
#
#   scripts/run-fuzzers.sh                          # every harness, 30 s each
#   QUILLA_FUZZ_SECONDS=3600 scripts/run-fuzzers.sh writers   # one, for an hour
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${QUILLA_FUZZ_SECONDS:-30}"
seed="${QUILLA_FUZZ_SEED:-0}"
jobs="$(nproc)"
# harness name = corpus folder name
declare -A harnesses=(
  [line-file]=line_file_reader_fuzzer
  [pattern-extraction]=pattern_extraction_fuzzer
  [pattern-proposal]=pattern_proposal_fuzzer
  [writers]=line_file_writer_fuzzer
  [mail-reading]=mail_reading_fuzzer
  [mbox-splitting]=mbox_splitting_fuzzer
  [compressed-rtf]=compressed_rtf_fuzzer
  [outlook-message]=outlook_message_fuzzer
)
selected=("$@")
if [ ${#selected[@]} -eq 0 ]; then
  selected=(line-file pattern-extraction pattern-proposal writers mail-reading mbox-splitting compressed-rtf outlook-message)
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --parallel "$jobs"

# The harnesses write their pattern and scratch files to a folder of their own
# under TMPDIR: in memory where the machine offers it, so that fuzzing is not
# held up by the disk.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for name in "${selected[@]}"; do
  binary="build-fuzz/fuzz/${harnesses[$name]}"
  corpus="build-fuzz/corpus/$name"
  findings="build-fuzz/findings/$name"
  mkdir -p "$corpus" "$findings"
  echo "== $name: $seconds s =="
  log="build-fuzz/$name.log"
  status=0
  # libgsf leaks on some damaged compound files (fuzz/lsan-libgsf.supp says
  # which); full stacks on each allocation let the suppression see libgsf.
  leak_options=()
  if [ "$name" = outlook-message ]; then
    leak_options=(ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0"
      LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan-libgsf.supp")
  fi
  # The proposal takes the pattern fuzzer's inputs as mails too.
  seeds=("fuzz/corpus/$name")
  if [ "$name" = pattern-proposal ]; then
    seeds+=(fuzz/corpus/pattern-extraction)
  fi
  # The grown corpus first (libFuzzer adds new inputs to it), the seeds second.
  env "${leak_options[@]}" "$binary" -max_total_time="$seconds" -seed="$seed" -print_final_stats=1 -artifact_prefix="$findings/" \
    "$corpus" "${seeds[@]}" >"$log" 2>&1 || status=$?
  grep -E '^(#[0-9]+[[:space:]]+DONE|stat::number_of_executed_units|stat::peak_rss_mb)' "$log" || true
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$log" >&2
    echo "$name: finding kept in $findings/ (full log: $log)" >&2
    exit 1
  fi
done
