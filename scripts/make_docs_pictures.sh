#!/usr/bin/env bash
# Remakes the pictures of the README:
#   docs/window.png    the main window after loading examples/abi7500_full_plate.txt, with the
#                      operator and the date typed in;
#   docs/open_dialog.png  the open dialog as the load command shows it, in the examples folder;
#   docs/results.png   the results window after loading the same plate in RDML form, with the
#                      plate map beside the grid and the first sample selected and its curves
#                      shown;
#   docs/results_1280x720.png  the same results window as it opens on a 1280 x 720 screen;
#   docs/results_failed_run.png  the results window after examples/qc_failure_ntc_contaminated.txt:
#                      the banner naming the failed NTC, the Cq values and the plate;
#   docs/results_wells.png  the results window on a 1280 x 720 screen with a window manager:
#                      the KRAS ex2 wells of S01 and S02 chosen on the plate with their PKO
#                      and NTC ("с контролями"), and one curve clicked, framed on the plate,
#                      in the grid and in the table of the wells;
#   docs/protocol.png  the first page of the all-samples protocol of the same example, written
#                      by kestrin-tolvane-cli and rendered with pdftoppm;
#   docs/curves.png    the baseline-corrected amplification curves of a real instrument with a
#                      late, weak rise: four wells of tests/data/rdml/lc96_bACTXY.rdml (a
#                      LightCycler 96) in docs/curves_source.rdml, a copy whose target, dye
#                      and sample ids are mapped to the kit's, its curves untouched;
#   docs/curves_log.png  the same curves on the logarithmic scale;
#   docs/qc_chart.png  the chart window "Контроль по запускам" over a journal of synthetic runs.
# Builds what it needs in build-docs/, or in the build folder named by KT_DOCS_BUILD (the picture
# tool is built only with KT_BUILD_TOOLS=ON).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ensure_packages.sh
kt_ensure_packages xvfb openbox

build=${KT_DOCS_BUILD:-build-docs}
example=examples/abi7500_full_plate.txt
operator="Иванова А. П."
date="2024-03-15"

if [ -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DKT_BUILD_TOOLS=ON >/dev/null
else
  cmake -S . -B "$build" -G Ninja -DKT_BUILD_TOOLS=ON -DKT_BUILD_TESTS=OFF -DKT_BUILD_BENCH=OFF \
    >/dev/null
fi
cmake --build "$build" --target docs_window_picture docs_curves_picture docs_results_picture \
  docs_qc_chart_picture kestrin-tolvane-cli

mkdir -p docs
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# The loads and the protocol made here are journaled in a throw-away folder, not the user's.
export XDG_DATA_HOME="$tmp/data"
# On a virtual X server, as the window and its dialog show on a desktop.
xvfb-run -a -s "-screen 0 1280x900x24" env QT_QPA_PLATFORM=xcb \
  "$build/tools/docs_window_picture" "$example" "$operator" "$date" docs/window.png \
  docs/open_dialog.png
QT_QPA_PLATFORM=offscreen "$build/tools/docs_results_picture" examples/abi7500_full_plate.rdml \
  docs/results.png
xvfb-run -a -s "-screen 0 1280x720x24" env QT_QPA_PLATFORM=xcb \
  "$build/tools/docs_results_picture" examples/abi7500_full_plate.rdml docs/results_1280x720.png \
  --as-opened
QT_QPA_PLATFORM=offscreen "$build/tools/docs_results_picture" \
  examples/qc_failure_ntc_contaminated.txt docs/results_failed_run.png
xvfb-run -a -s "-screen 0 1280x720x24" sh -c 'openbox >/dev/null 2>&1 & sleep 1; exec "$@"' sh \
  env QT_QPA_PLATFORM=xcb "$build/tools/docs_results_picture" examples/abi7500_full_plate.rdml \
  docs/results_wells.png --as-opened --wells C3,D3,C4,D4 --controls --highlight C3
QT_QPA_PLATFORM=offscreen "$build/tools/docs_curves_picture" docs/curves_source.rdml S01 \
  docs/curves.png
QT_QPA_PLATFORM=offscreen "$build/tools/docs_curves_picture" docs/curves_source.rdml S01 \
  docs/curves_log.png --log
QT_QPA_PLATFORM=offscreen "$build/tools/docs_qc_chart_picture" docs/qc_chart.png

"$build/src/cli/kestrin-tolvane-cli" report "$example" --operator "$operator" --date "$date" \
  --all -o "$tmp/protocol.pdf"
pdftoppm -png -r 110 -f 1 -l 1 -singlefile "$tmp/protocol.pdf" "$tmp/protocol"
mv "$tmp/protocol.png" docs/protocol.png
echo "wrote docs/window.png, docs/open_dialog.png, docs/results.png, docs/results_1280x720.png," \
  "docs/results_failed_run.png, docs/results_wells.png, docs/curves.png," \
  "docs/curves_log.png, docs/qc_chart.png and docs/protocol.png"
