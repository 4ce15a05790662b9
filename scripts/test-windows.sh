#!/usr/bin/env bash
# The Windows lane: cross-builds the core, the Windows platform layer and their
# tests with mingw-w64 into build-win/, and runs the tests under Wine with a
# Japanese locale (so that the ANSI code page is 932), in a fresh Wine prefix
# and home inside a temporary folder, with an X server of its own for the windows.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs="$(nproc)"
wine_loader="$(command -v wine64 || echo /usr/lib/wine/wine64)"
wineserver="$(command -v wineserver || echo /usr/lib/wine/wineserver)"

# The emulator is where this machine keeps Wine, so it comes in here rather than
# with the preset.
cmake --preset mingw -DCMAKE_CROSSCOMPILING_EMULATOR="$wine_loader" >/dev/null
cmake --build --preset mingw --parallel "$jobs"

scratch="$(mktemp -d)"
export WINEPREFIX="$scratch/wine-prefix"
cleanup() {
  "$wineserver" -k 2>/dev/null || true
  # Bytes a test produced where they differ from a fixture: kept for a look.
  cp "$WINEPREFIX"/drive_c/users/*/Temp/*.actual build-win/ 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

# Wine links the prefix's Desktop and Documents to the home's folders: a home of
# its own keeps the tests away from the real ones.
export HOME="$scratch/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
mkdir -p "$HOME"
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=" # no Mono or Gecko installer in a fresh prefix

xvfb-run -a -s "-noreset -screen 0 1280x1024x24" bash -c '
  set -euo pipefail
  "$1" wineboot --init >/dev/null 2>&1
  "$2" -w
  # A drive whose root the tests may write to, for a program installed at a drive root.
  mkdir -p "$WINEPREFIX/../drive-q"
  ln -s "$WINEPREFIX/../drive-q" "$WINEPREFIX/dosdevices/q:"
  export QUILLA_TEST_ROOT_DRIVE=Q:
  ctest --preset mingw
' lane "$wine_loader" "$wineserver"
