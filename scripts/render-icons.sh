#!/usr/bin/env bash
# Renders the program icon (resources/quilla.svg) at the sizes the desktops ask
# for, and packs them into the Windows icon. The results are kept in
# resources/icons/; run this again whenever the SVG changes.
set -euo pipefail
cd "$(dirname "$0")/.."

icons=resources/icons
sizes=(16 32 48 256)
pngs=()
for size in "${sizes[@]}"; do
  rsvg-convert --width "$size" --height "$size" resources/quilla.svg -o "$icons/quilla-$size.png"
  pngs+=("$icons/quilla-$size.png")
done
/usr/bin/convert "${pngs[@]}" "$icons/quilla.ico"
