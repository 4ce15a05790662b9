#!/usr/bin/env bash
# Retakes the screenshots of both windows for the manual and docs/: runs the
# built program under Xvfb with a temporary HOME holding a sample pattern,
# pastes a sample mail, and captures each window with ImageMagick's import.
# Usage: scripts/take-screenshots.sh [path/to/quilla]   (default build/quilla/quilla)
set -euo pipefail
cd "$(dirname "$0")/.."

program="$(realpath "${1:-build/quilla/quilla}")"
out="$PWD/docs/screenshots"

if [ -z "${QUILLA_SCREENSHOT_DISPLAY:-}" ]; then
  exec env QUILLA_SCREENSHOT_DISPLAY=1 xvfb-run -a -s "-noreset -screen 0 1024x768x24 -dpi 96" "$0" "$program"
fi

home="$(mktemp -d)"
trap 'kill "${quilla_pid:-0}" 2>/dev/null || true; rm -rf "$home"' EXIT
export HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" \
  XDG_RUNTIME_DIR="$home/runtime" LANG=C.UTF-8 QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1
data="$XDG_DATA_HOME/$(basename "$(dirname "$program")")"
mkdir -p "$data" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# The sample pattern, stored as the editor stores it: "::>" marks, CR LF, code page 932.
sed -e 's/^/::>/' -e 's/$/\r/' docs/sample-pattern.txt | iconv -f UTF-8 -t CP932 > "$data/zetra.sys"

"$program" &
quilla_pid=$!
main="$(xdotool search --sync --onlyvisible --name '^Quilla$' | head -n1)"
sleep 1

# Paste the sample mail into Text1 (left 120, top 1080 twips: 8, 72 pixels).
xclip -selection clipboard -in docs/sample-mail.txt
xdotool mousemove --window "$main" 40 100 click 1 key ctrl+v ctrl+Home
sleep 0.5
xdotool mousemove --window "$main" 150 40 # over the hand-off picture: the highlight shows
sleep 0.5
import -window "$main" "$out/form1.png"

# The settings picture Image1(2) (left 4440, top 240 twips) opens the editor.
xdotool mousemove --window "$main" 320 40 click 1
editor="$(xdotool search --sync --onlyvisible --name '^Quilla -設定$' | head -n1)"
sleep 1
import -window "$editor" "$out/form2.png"
echo "Wrote $out/form1.png and $out/form2.png"
