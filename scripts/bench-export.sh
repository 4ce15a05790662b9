#!/usr/bin/env bash
# Export latency through the real program under Xvfb (bench/ExportLatency.cpp):
# a 2 KiB and a 1 MiB mail pasted into Text1, click to CSV against the core
# path alone; then a 1 MiB and a 16 MiB mail, and how their times grow.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset dev >/dev/null
cmake --build --preset dev --target export_latency --parallel 2 >/dev/null

# A home of its own for the benchmark process; Quilla gets one per run.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime"
export XDG_DATA_HOME="$HOME/.local/share" XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

for mode in "" --linearity; do
  xvfb-run -a -s "-noreset -screen 0 1280x1024x24 -dpi 96" build-dev/bench/export_latency ${mode:+"$mode"}
done
