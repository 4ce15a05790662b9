#!/usr/bin/env bash
# Installs what is missing, builds Quilla in Release into build/ and starts it.
set -euo pipefail
cd "$(dirname "$0")"

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --parallel "$(nproc)"
exec build/quilla/quilla
