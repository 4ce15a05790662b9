#!/usr/bin/env bash
# Builds the mail decoding benchmark (dev preset) and runs it: a 1 MiB and a
# 16 MiB order mail in ISO-2022-JP and in base64 UTF-8, read into text, against
# reading the same bytes as code page 932, as medians of interleaved
# repetitions. Prints the ratios that docs/performance.md records. Extra
# arguments go to the benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."

# shellcheck source=scripts/benchmark-medians.sh
source scripts/benchmark-medians.sh

benchmark_medians mail_decoding_bench 15 0.5 "$@" | awk '
  {
    wall[$1] = $2; cpu[$1] = $3
    printf "%-28s wall %8.2f ms   cpu %8.2f ms\n", $1, $2, $3
  }
  END {
    split("Iso2022Jp Base64Utf8", kinds, " ")
    for (k = 1; k <= 2; k++) {
      kind = kinds[k]
      for (size = 1; size <= 16; size *= 16) {
        printf "%-10s read / as code page 932 at %2d MiB: wall %.2f, cpu %.2f\n", kind, size,
          wall["ReadMail/" kind "/" size] / wall["AsCodePage932/" kind "/" size],
          cpu["ReadMail/" kind "/" size] / cpu["AsCodePage932/" kind "/" size]
      }
      printf "%-10s read 16 MiB / 1 MiB: wall %.1f, cpu %.1f\n", kind,
        wall["ReadMail/" kind "/16"] / wall["ReadMail/" kind "/1"], cpu["ReadMail/" kind "/16"] / cpu["ReadMail/" kind "/1"]
    }
  }'
