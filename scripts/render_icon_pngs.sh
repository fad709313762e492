#!/usr/bin/env bash
# Renders packaging/kestrin-tolvane.svg into the PNG sizes kept under packaging/icons/.
# The PNGs are committed: the build compiles them into the program and installs them, so
# neither needs an SVG renderer. Rerun after changing the SVG (needs librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/.."
for size in 16 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" packaging/kestrin-tolvane.svg \
    -o "packaging/icons/kestrin-tolvane-${size}.png"
done
