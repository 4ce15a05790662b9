#!/usr/bin/env bash
# Renders the pictures drawn in resources/*.svg into the bitmaps that the
# program and the desktops use, and keeps them beside the drawings; run this
# again whenever a drawing changes.
#
# - resources/pictures/<name>.argb and <name>@2x.argb: each toolbar picture at
#   the size the windows show it (its SVG's own size) and at twice that for
#   high-density screens; resources/icons/quilla-<size>.argb: the program icon.
#   The program makes its pixmaps straight from these, so that it needs
#   neither the SVG renderer nor Qt's image format plugins (which Qt loads,
#   all of them, to read even one PNG): about 1.2 MiB less memory at start-up.
#   Layout: width and height as little-endian 32-bit numbers, then the pixels,
#   rows from the top, 4 bytes each in the order B, G, R, A (alpha not
#   premultiplied): QImage::Format_ARGB32 on a little-endian machine.
# - resources/icons/quilla-<size>.png: the program icon at 16, 32, 48 and 256
#   pixels for the hicolor theme on Linux, and packed into quilla.ico for the
#   Windows executable.
set -euo pipefail
cd "$(dirname "$0")/.."

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# write_argb PNG OUT
write_argb() {
  local width height
  read -r width height < <(identify -format '%w %h\n' "$1")
  {
    perl -e 'print pack("VV", @ARGV)' "$width" "$height"
    convert "$1" -depth 8 BGRA:-
  } >"$2"
}

pictures=resources/pictures
mkdir -p "$pictures"
for name in batch clear companion export maker manual new save settings; do
  rsvg-convert resources/$name.svg -o "$scratch/$name.png"
  rsvg-convert --zoom 2 resources/$name.svg -o "$scratch/$name@2x.png"
  write_argb "$scratch/$name.png" "$pictures/$name.argb"
  write_argb "$scratch/$name@2x.png" "$pictures/$name@2x.argb"
done

icons=resources/icons
pngs=()
for size in 16 32 48 256; do
  rsvg-convert --width "$size" --height "$size" resources/quilla.svg -o "$icons/quilla-$size.png"
  write_argb "$icons/quilla-$size.png" "$icons/quilla-$size.argb"
  pngs+=("$icons/quilla-$size.png")
done
convert "${pngs[@]}" "$icons/quilla.ico"
