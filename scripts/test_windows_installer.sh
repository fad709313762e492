#!/usr/bin/env bash
# Tests the Windows installer under Wine, silently, as a lab's PC would meet it:
#   1. it installs every file of the portable folder, and the installed tool runs;
#   2. over the running program it changes nothing and exits with code 2, saying why;
#   3. its uninstaller removes exactly what the installer wrote, by name, and keeps what the
#      lab put in the program's folder (a protocol beside an example, a program and a CSV of
#      its own) and the journal in %APPDATA%.
# Called by scripts/build_windows.sh --test with the installer and its list of files (the
# KT_FILE lines of installed-files.nsh); WINEPREFIX is the build's own scratch Wine folder.
set -euo pipefail
cd "$(dirname "$0")/.."
setup=$1
files_nsh=$2

fail() {
  echo "installer test: $*" >&2
  exit 1
}

# The installed files as Unix paths below $1, one a line.
installed_files() {
  sed -n 's/^${KT_FILE} "\(.*\)" "\(.*\)"$/\1\\\2/p' "$files_nsh" | tr '\\' '/' |
    sed "s|^/*|$1/|"
}

# NSIS takes /D= last and unquoted; a folder without spaces needs no quotes from Wine either.
target='C:\kt-installer-test\KestrinTolvane'
dir=$(winepath -u "$target")
rm -rf "$(dirname "$dir")"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\kestrin-tolvane'

# 1. Install.
wine "$setup" /S "/D=$target" >/dev/null 2>&1 || fail "the install exited with $?"
stage=$(dirname "$setup")/$(basename "$setup" -setup.exe)-win64
while read -r file; do
  cmp -s "$file" "$stage/${file#"$dir"/}" || fail "not installed as built: $file"
done < <(installed_files "$dir")
test -f "$dir/uninstall.exe" || fail "no uninstaller"
wine reg query "$key" >/dev/null 2>&1 || fail "no uninstall entry in the registry"
wine "$dir/kestrin-tolvane-cli.exe" analyze "$(winepath -w "$PWD/examples/abi7500_full_plate.txt")" \
  >"$(dirname "$setup")/installed-analyze.txt"
grep -q . "$(dirname "$setup")/installed-analyze.txt" || fail "the installed tool printed nothing"
journal=$(winepath -u "$(wine cmd /c 'echo %APPDATA%' | tr -d '\r')")/Kestrin\ Tolvane/journal.jsonl
test -f "$journal" || fail "the installed tool wrote no journal at $journal"

# The installation check from the installed program: every case passes, the record is written
# where it was asked for, and nothing is added to the program's folder.
record_dir=$(mktemp -d)
before=$(find "$dir" | sort)
started=$(date +%s%N)
wine "$dir/kestrin-tolvane-cli.exe" verify-installation -o "$(winepath -w "$record_dir")\\record.pdf" \
  >"$(dirname "$setup")/installed-verification.txt" 2>&1 ||
  fail "verify-installation exited with $? (see installed-verification.txt)"
echo "installer test: verify-installation passed in $((($(date +%s%N) - started) / 1000000)) ms"
test -s "$record_dir/record.pdf" || fail "verify-installation wrote no record"
[ "$(find "$dir" | sort)" = "$before" ] || fail "verify-installation wrote into the program's folder"
rm -rf "$record_dir"

# 2. Install over the running program: refused, nothing replaced.
QT_QPA_PLATFORM=offscreen wine "$dir/kestrin-tolvane.exe" >/dev/null 2>&1 &
program=$!
refused=""
for _ in $(seq 1 60); do
  set +e
  wine "$setup" /S "/D=$target" >/dev/null 2>"$dir/../setup-stderr.txt"
  code=$?
  set -e
  if [ "$code" = 2 ]; then
    refused=yes
    break
  fi
  sleep 1
done
[ -n "$refused" ] || fail "the install over the running program was not refused"
printf 'a mark the install must not replace\n' >"$dir/README.md"
cp "$dir/Qt6Core.dll" "$dir/../Qt6Core.dll.before"
set +e
wine "$setup" /S "/D=$target" >/dev/null 2>"$dir/../setup-stderr.txt"
code=$?
set -e
[ "$code" = 2 ] || fail "the install over the running program exited with $code, not 2"
grep -q 'запущена' "$dir/../setup-stderr.txt" || fail "the refusal said nothing on standard error"
echo "Refused while the program runs: $(cat "$dir/../setup-stderr.txt")"
grep -q 'a mark' "$dir/README.md" || fail "README.md was replaced over the running program"
cmp -s "$dir/Qt6Core.dll" "$dir/../Qt6Core.dll.before" || fail "Qt6Core.dll was changed"
kill "$program"
wait "$program" 2>/dev/null || true
wineserver -w

# 3. The lab's own files, then the silent uninstall.
cp "$PWD/examples/abi7500_full_plate.txt" "$dir/examples/протокол_15-03.pdf"
cp "$dir/kestrin-tolvane-cli.exe" "$dir/lab-tool.exe"
printf 'sample;result\r\n' >"$dir/examples/lab-results.csv"
wine "$dir/uninstall.exe" /S >/dev/null 2>&1 || fail "the uninstaller exited with $?"
wineserver -w  # the uninstaller runs on from a copy of itself
for kept in "$dir/examples/протокол_15-03.pdf" "$dir/lab-tool.exe" "$dir/examples/lab-results.csv"; do
  test -f "$kept" || fail "the uninstaller removed the lab's $kept"
done
while read -r file; do
  [ ! -e "$file" ] || fail "left behind: $file"
done < <(installed_files "$dir")
for gone in "$dir/uninstall.exe" "$dir/platforms" "$dir/styles"; do
  [ ! -e "$gone" ] || fail "left behind: $gone"
done
! wine reg query "$key" >/dev/null 2>&1 || fail "the uninstall entry is still in the registry"
menu=$(winepath -u 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs')/Kestrin\ Tolvane
[ ! -e "$menu" ] || fail "the Start-menu folder is still there: $(ls "$menu")"
test -f "$journal" || fail "the uninstaller removed the journal"
echo "Uninstalled; kept: $(cd "$dir" && find . -type f | sort | tr '\n' ' ')"
rm -rf "$(dirname "$dir")"
