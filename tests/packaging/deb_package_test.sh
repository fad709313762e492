#!/usr/bin/env bash
# Builds the Debian package from the build folder given as $1, unpacks it into a temporary
# root and checks what an installation would hold: the control fields, the installed files,
# and that both programs start from there.
# Verifies: REQ-PLAT-003, REQ-PLAT-004
set -uo pipefail

build_dir=$(cd "$1" && pwd)
work=$(mktemp -d)
gui_pid=""
cleanup() {
  if [ -n "$gui_pid" ]; then
    kill "$gui_pid" 2>/dev/null
    wait "$gui_pid" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
ok() { echo "ok: $*"; }

if ! cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAIL: cpack -G DEB"
  exit 1
fi
debs=("$work"/out/*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "FAIL: expected one .deb, found: ${debs[*]}"
  exit 1
fi
deb=${debs[0]}
echo "package: $(basename "$deb")"

# Control file.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = "kestrin-tolvane" ] && ok "Package" || fail "Package is '$(field Package)'"
[ "$(field Version)" = "1.0" ] && ok "Version" || fail "Version is '$(field Version)'"
[ "$(field Section)" = "science" ] && ok "Section" || fail "Section is '$(field Section)'"
[ -n "$(field Maintainer)" ] && ok "Maintainer" || fail "no Maintainer"
depends=$(field Depends)
echo "Depends: $depends"
for lib in libqt6core6 libqt6gui6 libqt6widgets6; do
  [[ "$depends" == *"$lib"* ]] && ok "depends on $lib" || fail "Depends lacks $lib"
done
# The curves are drawn by QCustomPlot's Qt 6 build; Qt Charts, Qt SVG and Qt OpenGL are gone.
[[ "$depends" == *libqcustomplot*-qt6* ]] && ok "depends on QCustomPlot (Qt 6)" \
  || fail "Depends lacks QCustomPlot (Qt 6)"
for lib in libqt6charts6 libqt6svg6 libqt6opengl6; do
  [[ "$depends" != *"$lib"* ]] && ok "no $lib" || fail "Depends still has $lib"
done

# Installed files: the two programs and nothing else executable, the desktop entry, the icon,
# the examples and the report faces' licence.
root="$work/root"
dpkg -x "$deb" "$root"
bins=$(cd "$root/usr/bin" && ls | sort | tr '\n' ' ')
[ "$bins" = "kestrin-tolvane kestrin-tolvane-cli " ] && ok "usr/bin" \
  || fail "usr/bin holds '$bins', expected the two programs only"
for f in \
    usr/share/applications/kestrin-tolvane.desktop \
    usr/share/icons/hicolor/scalable/apps/kestrin-tolvane.svg \
    usr/share/icons/hicolor/48x48/apps/kestrin-tolvane.png \
    usr/share/icons/hicolor/256x256/apps/kestrin-tolvane.png \
    usr/share/kestrin-tolvane/examples/abi7500_full_plate.txt \
    usr/share/kestrin-tolvane/examples/cfx96_run.csv \
    usr/share/kestrin-tolvane/examples/cfx96_rus_run.csv \
    usr/share/kestrin-tolvane/examples/qc_failure_ntc_contaminated.txt \
    usr/share/doc/kestrin-tolvane/report-fonts-licence.txt \
    usr/share/doc/kestrin-tolvane/README.md; do
  [ -s "$root/$f" ] && ok "$f" || fail "missing $f"
done
if find "$root" -path '*test*' -o -path '*bench*' | grep -q .; then
  fail "tests or benchmarks installed: $(find "$root" -path '*test*' -o -path '*bench*')"
fi

desktop="$root/usr/share/applications/kestrin-tolvane.desktop"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" && ok "desktop entry valid" || fail "desktop-file-validate"
else
  echo "skipped: desktop-file-validate not installed"
fi
grep -qx 'Exec=kestrin-tolvane' "$desktop" && grep -qx 'Icon=kestrin-tolvane' "$desktop" \
  && ok "desktop entry starts the installed program" || fail "desktop entry Exec/Icon"

# The installed programs start.
cli="$root/usr/bin/kestrin-tolvane-cli"
examples="$root/usr/share/kestrin-tolvane/examples"
version=$("$cli" --version 2>/dev/null)
[[ "$version" =~ ^kestrin-tolvane-cli\ 1\.0\ \(build\ [0-9a-z-]+,\ [0-9]{4}-[0-9]{2}-[0-9]{2}\)$ ]] \
  && ok "cli --version" || fail "cli --version printed '$version'"
"$cli" analyze "$examples/abi7500_full_plate.txt" >"$work/analyze.txt" 2>&1 \
  && ok "cli analyze of the installed example" || { cat "$work/analyze.txt"; fail "cli analyze exited $?"; }
# The failing example must fail: a broken package must not pass as success.
"$cli" analyze "$examples/qc_failure_ntc_contaminated.txt" >/dev/null 2>&1
rc=$?
[ $rc -eq 1 ] && ok "cli analyze of the failing example exits 1" || fail "failing example exited $rc"

QT_QPA_PLATFORM=offscreen "$root/usr/bin/kestrin-tolvane" >"$work/gui.log" 2>&1 &
gui_pid=$!
sleep 2
if kill -0 "$gui_pid" 2>/dev/null; then
  ok "window program still running after 2 s"
else
  wait "$gui_pid"
  fail "window program ended early with status $?: $(cat "$work/gui.log")"
  gui_pid=""
fi

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all package checks passed"
