#!/usr/bin/env bash
# Compares the Windows tool (run under Wine) with the Linux build on every example, and its
# exit codes: `analyze --json` and `analyze --csv` byte for byte; `analyze` as text, whose
# lines end in CR LF on Windows (a console's text mode), with each CR LF read as LF; and the
# text of both protocols, word for word in the order drawn (pdftotext -raw). The layout view
# (pdftotext -layout) is not compared: it turns sub-point differences in glyph positions into
# whole spaces before centred lines. Called by scripts/build_windows.sh --test with the
# Windows tool's path.
#
# Both tools run in the same folder on copies of the examples, named without a folder, so
# that the file names they print are the same text: no path is normalised.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
windows_cli=$(realpath "$1")

linux_cli=$root/build/src/cli/kestrin-tolvane-cli
if [ ! -x "$linux_cli" ]; then
  cmake --preset default >/dev/null
  cmake --build --preset default --target kestrin-tolvane-cli >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data" "$work/linux" "$work/windows" "$work/linux-home" "$work/windows-home"
cp examples/* "$work/data/"

failures=0
compare() {
  local what=$1
  if cmp -s "$work/linux/$what" "$work/windows/$what"; then
    echo "same: $what"
  else
    echo "DIFFERENT: $what" >&2
    diff <(cat -A "$work/linux/$what") <(cat -A "$work/windows/$what") | head -20 >&2 || true
    failures=$((failures + 1))
  fi
}

# Each tool keeps its journal in a folder of this comparison's own.
linux() { (cd "$work/data" && XDG_DATA_HOME="$work/linux-home" "$linux_cli" "$@"); }
# The Windows tool's journal is the scratch Wine folder's, in %APPDATA%: it starts empty too,
# as the loads journaled before would change what the controls across runs say.
windows_data=$(winepath -u "$(wine cmd /c 'echo %APPDATA%' | tr -d '\r')")/Kestrin\ Tolvane
rm -rf "$windows_data"
windows() {
  # Its journal goes to the scratch Wine folder's %APPDATA%.
  (cd "$work/data" && wine "$windows_cli" "$@")
}

for example in "$work"/data/*; do
  name=$(basename "$example")
  run=()
  for mode in text json csv; do
    flag=()
    [ "$mode" != text ] && flag=(--"$mode")
    set +e
    linux analyze "$name" "${flag[@]}" "${run[@]}" >"$work/linux/$name.$mode" 2>/dev/null
    linux_rc=$?
    windows analyze "$name" "${flag[@]}" "${run[@]}" >"$work/windows/$name.$mode" 2>/dev/null
    windows_rc=$?
    set -e
    if [ "$mode" = text ]; then
      sed -i 's/\r$//' "$work/windows/$name.$mode"
    fi
    echo "$linux_rc" >>"$work/linux/$name.$mode"
    echo "$windows_rc" >>"$work/windows/$name.$mode"
    compare "$name.$mode"
  done
  for kind in all by-sample; do
    set +e
    linux report "$name" --operator "Иванова А. А." --date 2024-03-15 --"$kind" \
      -o "$work/linux/$name.$kind.pdf" >/dev/null 2>&1
    linux_rc=$?
    windows report "$name" --operator "Иванова А. А." --date 2024-03-15 --"$kind" \
      -o "$(winepath -w "$work/windows/$name.$kind.pdf")" >/dev/null 2>&1
    windows_rc=$?
    set -e
    for side in linux windows; do
      rc=$([ "$side" = linux ] && echo "$linux_rc" || echo "$windows_rc")
      if [ -f "$work/$side/$name.$kind.pdf" ]; then
        pdftotext -raw "$work/$side/$name.$kind.pdf" "$work/$side/$name.$kind.txt"
      else
        : >"$work/$side/$name.$kind.txt"
      fi
      echo "exit $rc" >>"$work/$side/$name.$kind.txt"
    done
    compare "$name.$kind.txt"
  done
done

if [ "$failures" -ne 0 ]; then
  echo "$failures outputs differ between the Windows and the Linux build" >&2
  exit 1
fi
echo "The Windows tool's output is identical to the Linux build's on every example"
