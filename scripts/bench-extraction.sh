#!/usr/bin/env bash
# Builds the extraction benchmark (dev preset) and runs it: the extraction path
# against the plain convert-write-read-convert-split baseline, for a 1 MiB and a
# 16 MiB mail, and the path with the landmark reading too (for the mail as sent
# and quoted in a reply, against the extraction of the same text), as medians of
# interleaved repetitions. Prints the ratios that
# docs/performance.md records. Extra arguments go to the benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."

# shellcheck source=scripts/benchmark-medians.sh
source scripts/benchmark-medians.sh

benchmark_medians extraction_bench 20 1 "$@" | awk '
  {
    wall[$1] = $2; cpu[$1] = $3
    printf "%-20s wall %8.2f ms   cpu %8.2f ms\n", $1, $2, $3
  }
  END {
    for (size = 1; size <= 16; size *= 16) {
      printf "extraction / baseline at %2d MiB: wall %.2f, cpu %.2f   (target <= 1.5)\n", size,
        wall["ExtractionPath/" size] / wall["BaselinePath/" size], cpu["ExtractionPath/" size] / cpu["BaselinePath/" size]
    }
    printf "extraction 16 MiB / 1 MiB: wall %.1f, cpu %.1f   (target <= 20)\n",
      wall["ExtractionPath/16"] / wall["ExtractionPath/1"], cpu["ExtractionPath/16"] / cpu["ExtractionPath/1"]
    for (size = 1; size <= 16; size *= 16) {
      printf "both readings / extraction at %2d MiB: wall %.2f, cpu %.2f   (target <= 1.15)\n", size,
        wall["BothReadingsPath/" size] / wall["ExtractionPath/" size], cpu["BothReadingsPath/" size] / cpu["ExtractionPath/" size]
    }
    printf "both readings 16 MiB / 1 MiB: wall %.1f, cpu %.1f\n",
      wall["BothReadingsPath/16"] / wall["BothReadingsPath/1"], cpu["BothReadingsPath/16"] / cpu["BothReadingsPath/1"]
    for (size = 1; size <= 16; size *= 16) {
      printf "quoted reply, both readings / extraction at %2d MiB: wall %.2f, cpu %.2f   (target <= 1.15)\n", size,
        wall["QuotedBothReadingsPath/" size] / wall["QuotedExtractionPath/" size],
        cpu["QuotedBothReadingsPath/" size] / cpu["QuotedExtractionPath/" size]
    }
    printf "quoted reply, both readings 16 MiB / 1 MiB: wall %.1f, cpu %.1f\n",
      wall["QuotedBothReadingsPath/16"] / wall["QuotedBothReadingsPath/1"],
      cpu["QuotedBothReadingsPath/16"] / cpu["QuotedBothReadingsPath/1"]
    printf "baseline   16 MiB / 1 MiB: wall %.1f, cpu %.1f\n",
      wall["BaselinePath/16"] / wall["BaselinePath/1"], cpu["BaselinePath/16"] / cpu["BaselinePath/1"]
  }'
