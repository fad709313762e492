#!/usr/bin/env bash
# Renders packaging/kestrin-tolvane.svg into the PNG sizes kept under packaging/icons/, and
# writes each size's raw RGBA pixels under resources/icon/ (scripts/icon_pixels.py).
# Both are committed: the build installs the PNGs and compiles the raw pixels into the program,
# so neither needs an SVG renderer and the window decodes no image at start-up. Rerun after
# changing the SVG (needs librsvg2-bin and python3); the icon test checks that the two agree.
set -euo pipefail
cd "$(dirname "$0")/.."
for size in 16 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" packaging/kestrin-tolvane.svg \
    -o "packaging/icons/kestrin-tolvane-${size}.png"
  python3 scripts/icon_pixels.py "packaging/icons/kestrin-tolvane-${size}.png" \
    "resources/icon/kestrin-tolvane-${size}.rgba"
done
