# shellcheck shell=bash
# Sourced by the benchmark scripts that run a Google Benchmark program of
# bench/: builds it with the dev preset and prints the median of each
# benchmark over interleaved repetitions, one line each: name, wall and CPU
# time in milliseconds.
#   benchmark_medians <target> <repetitions> <minimum seconds each> [benchmark arguments...]
benchmark_medians() {
  local target="$1" repetitions="$2" min_time="$3"
  shift 3
  cmake --preset dev >/dev/null
  cmake --build --preset dev --target "$target" --parallel 2 >/dev/null
  # CSV rows look like: "ExtractionPath/16_median",10,207.1,191.3,ms,...
  "build-dev/bench/$target" \
    --benchmark_repetitions="$repetitions" --benchmark_min_time="$min_time" \
    --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true \
    --benchmark_format=csv "$@" 2>/dev/null |
    awk -F, '$1 ~ /_median"$/ { name = $1; gsub(/"/, "", name); sub(/_median$/, "", name); print name, $3, $4 }'
}
