#!/usr/bin/env bash
# Cross-builds the Windows program on Debian 12 with Debian's mingw-w64, and packs it.
#
#   scripts/build_windows.sh          build everything; writes into build-windows/
#                                       kestrin-tolvane-VERSION-win64.zip   (portable folder)
#                                       kestrin-tolvane-VERSION-setup.exe   (NSIS installer)
#   scripts/build_windows.sh --test   the same, then the test programs under Wine (ctest),
#                                     the tool's output and protocols compared with the Linux
#                                     build's, and a silent install under Wine
#
# Qt (the base modules), minizip, QCustomPlot and GoogleTest are built once from Debian's
# source packages into a cache outside the checkout: KT_WIN_CACHE, by default
# ~/.cache/kestrin-tolvane. Qt takes about 30 minutes at -j2; a second run reuses it.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

run_tests=0
case "${1:-}" in
  "") ;;
  --test) run_tests=1 ;;
  *) echo "usage: $0 [--test]" >&2; exit 2 ;;
esac

cache=${KT_WIN_CACHE:-$HOME/.cache/kestrin-tolvane}
src=$cache/src
qt_prefix=$cache/qt6-win
deps_prefix=$cache/deps-win
out=$root/build-windows
jobs=${KT_WIN_JOBS:-$(nproc)}
toolchain=$root/cmake/mingw-w64-x86_64.cmake
mkdir -p "$cache" "$src" "$out"
# The toolchain file searches these prefixes, and no other, for Windows libraries.
export KT_WIN_QT_PREFIX=$qt_prefix KT_WIN_DEPS_PREFIX=$deps_prefix

log() { printf '\n== %s\n' "$*"; }

# --- Debian's packages -----------------------------------------------------------------------
source scripts/ensure_packages.sh
kt_ensure_packages g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix \
  mingw-w64-tools wine64 wine libz-mingw-w64-dev nsis dpkg-dev xauth xvfb \
  fonts-dejavu-core fonts-crosextra-carlito

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi

# The source packages come from the machine's own Debian archive: a deb-src twin of its
# entry, in a file of its own.
src_list=/etc/apt/sources.list.d/kestrin-tolvane-src.sources
if [ ! -f "$src_list" ]; then
  log "Adding a deb-src entry for the machine's Debian archive ($src_list)"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      $sudo tee "$src_list" >/dev/null
  else
    grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      $sudo tee "${src_list%.sources}.list" >/dev/null
  fi
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
fi

# Unpacks source package $1 (with Debian's patches applied) into $src/$1 once.
unpack_source() {
  local package=$1
  if [ -f "$src/$package/.unpacked" ]; then
    return 0
  fi
  log "Fetching the source package $package"
  (cd "$src" && apt-get source --download-only "$package" >/dev/null 2>&1 ||
    apt-get source --download-only "$package")
  local dsc
  dsc=$(ls "$src/${package}"_*.dsc | sort -V | tail -n 1)
  rm -rf "$src/$package"
  (cd "$src" && dpkg-source -x "$dsc" "$package" >/dev/null)
  touch "$src/$package/.unpacked"
}

# What a build made with the toolchain depends on: its file (the compiler's flags among it) and
# the project files given. A build folder or library made with other ones is made anew, since
# CMake keeps the flags of a folder's first configuration.
build_stamp() {
  cat "$toolchain" "$@" | sha256sum | cut -d' ' -f1
}

# --- Qt's base modules ------------------------------------------------------------------------
# Qt's DLLs ship with the program: they are built with the program's flags, and again when the
# toolchain changes.
qt_stamp=$(build_stamp)
if [ "$(cat "$qt_prefix/.complete" 2>/dev/null)" != "$qt_stamp" ]; then
  unpack_source qt6-base
  log "Building Qt for Windows into $qt_prefix (about 30 minutes at -j2)"
  rm -rf "$cache/qt6-build" "$qt_prefix"
  # Debian's tarball lacks the tablet support's third-party sources; the program needs none of
  # the modules turned off here. QXmlStreamReader lives in QtCore and stays.
  cmake -G Ninja -S "$src/qt6-base" -B "$cache/qt6-build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_INSTALL_PREFIX="$qt_prefix" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DFEATURE_dbus=OFF -DFEATURE_sql=OFF \
    -DFEATURE_network=OFF -DFEATURE_testlib=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
    -DFEATURE_tabletevent=OFF -DFEATURE_system_zlib=OFF >"$cache/qt6-configure.log"
  cmake --build "$cache/qt6-build" -j "$jobs"
  cmake --install "$cache/qt6-build" >/dev/null
  echo "$qt_stamp" >"$qt_prefix/.complete"
fi

# --- minizip, QCustomPlot and GoogleTest --------------------------------------------------------
# Each is a small CMake project built with the same toolchain into one prefix.
build_dependency() {
  local name=$1 source_dir=$2
  shift 2
  local stamp
  stamp=$(build_stamp "$source_dir/CMakeLists.txt")
  if [ "$(cat "$deps_prefix/.$name" 2>/dev/null)" = "$stamp" ]; then
    return 0
  fi
  log "Building $name for Windows"
  rm -rf "$cache/build-$name"
  cmake -G Ninja -S "$source_dir" -B "$cache/build-$name" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$deps_prefix" \
    -DCMAKE_PREFIX_PATH="$qt_prefix" -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake "$@" >/dev/null
  cmake --build "$cache/build-$name" -j "$jobs" >/dev/null
  cmake --install "$cache/build-$name" >/dev/null
  echo "$stamp" >"$deps_prefix/.$name"
}

unpack_source minizip
cp packaging/windows/minizip.cmake "$src/minizip/CMakeLists.txt"
build_dependency minizip "$src/minizip"

unpack_source qcustomplot
cp packaging/windows/qcustomplot.cmake "$src/qcustomplot/CMakeLists.txt"
build_dependency qcustomplot "$src/qcustomplot"

if [ "$run_tests" = 1 ]; then
  build_dependency googletest /usr/src/googletest -DBUILD_GMOCK=OFF
fi

# --- The program ----------------------------------------------------------------------------------
version=$(sed -n 's/^project(KestrinTolvane VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
log "Building Kestrin Tolvane $version for Windows into $out"
# WINEPREFIX: a scratch Wine folder of the build's own, never the user's.
export WINEPREFIX=$cache/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
gcc_runtime=/usr/lib/gcc/x86_64-w64-mingw32/12-posix
mingw_bin=/usr/x86_64-w64-mingw32/lib
# Wine finds the DLLs of the test programs through WINEPATH.
WINEPATH="$(winepath -w "$qt_prefix/bin" 2>/dev/null || echo "Z:$qt_prefix/bin");Z:$gcc_runtime;Z:$mingw_bin;Z:/usr/x86_64-w64-mingw32/bin"
export WINEPATH
program_stamp=$(build_stamp)
if [ "$(cat "$out/build/.toolchain-stamp" 2>/dev/null)" != "$program_stamp" ]; then
  rm -f "$out/build/CMakeCache.txt"
fi
cmake -G Ninja -S "$root" -B "$out/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$qt_prefix;$deps_prefix" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DKT_MINIZIP_ROOT="$deps_prefix" -DKT_QCUSTOMPLOT_ROOT="$deps_prefix" \
  -DKT_BUILD_TESTS="$([ "$run_tests" = 1 ] && echo ON || echo OFF)" -DKT_BUILD_BENCH=OFF \
  -DCMAKE_CROSSCOMPILING_EMULATOR=wine >/dev/null
echo "$program_stamp" >"$out/build/.toolchain-stamp"
cmake --build "$out/build" -j "$jobs"

# --- The portable folder -----------------------------------------------------------------------
# Qt 6.4 in Debian has no deployment tool: the list of what the program loads is kept here.
stage=$out/kestrin-tolvane-$version-win64
rm -rf "$stage"
mkdir -p "$stage/platforms" "$stage/styles" "$stage/examples"
# Qt's project setup puts every Windows program at the top of the build folder, beside its DLLs.
cp "$out/build/kestrin-tolvane.exe" "$out/build/kestrin-tolvane-cli.exe" "$stage/"
for dll in Qt6Core Qt6Gui Qt6Widgets Qt6PrintSupport; do
  cp "$qt_prefix/bin/$dll.dll" "$stage/"
done
cp "$qt_prefix/plugins/platforms/qwindows.dll" "$qt_prefix/plugins/platforms/qoffscreen.dll" \
  "$stage/platforms/"
cp "$qt_prefix/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"
cp "$gcc_runtime/libstdc++-6.dll" "$gcc_runtime/libgcc_s_seh-1.dll" \
  "$mingw_bin/libwinpthread-1.dll" "$stage/"
if [ -f /usr/x86_64-w64-mingw32/bin/zlib1.dll ]; then
  cp /usr/x86_64-w64-mingw32/bin/zlib1.dll "$stage/"
fi
cp examples/abi7500_full_plate.txt examples/abi7500_full_plate.rdml examples/cfx96_run.csv \
  examples/cfx96_rus_run.csv examples/qc_failure_ntc_contaminated.txt "$stage/examples/"
cp README.md "$stage/README.md"
x86_64-w64-mingw32-strip "$stage"/*.exe "$stage"/*.dll "$stage"/*/*.dll
# Both programs declare that they take paths past 260 characters.
for program in "$stage"/*.exe; do
  if ! strings "$program" | grep -q '<longPathAware[^>]*>true</longPathAware>'; then
    echo "$program carries no longPathAware manifest" >&2
    exit 1
  fi
done
# Every DLL that a program or plugin imports must be in the folder or be part of Windows.
missing=$(for f in "$stage"/*.exe "$stage"/*.dll "$stage"/*/*.dll; do
  x86_64-w64-mingw32-objdump -p "$f" | sed -n 's/^\s*DLL Name: //p'
done | sort -u | while read -r dll; do
  if [ ! -f "$stage/$dll" ] && [ ! -f "$WINEPREFIX/drive_c/windows/system32/${dll,,}" ] &&
    ! ls "$WINEPREFIX/drive_c/windows/system32/" 2>/dev/null | grep -qix "$dll"; then
    case "${dll,,}" in
      api-ms-win-*|kernel32.dll|user32.dll|gdi32.dll|advapi32.dll|shell32.dll|ole32.dll|\
      oleaut32.dll|comdlg32.dll|winspool.drv|ws2_32.dll|imm32.dll|winmm.dll|version.dll|\
      uxtheme.dll|dwmapi.dll|netapi32.dll|userenv.dll|mpr.dll|shlwapi.dll|setupapi.dll|\
      wtsapi32.dll|d3d9.dll|d3d11.dll|dxgi.dll|msvcrt.dll|comctl32.dll|authz.dll|\
      shcore.dll|opengl32.dll|dwrite.d*|d2d1.dll|crypt32.dll|secur32.dll|rpcrt4.dll) ;;
      *) echo "$dll" ;;
    esac
  fi
done)
if [ -n "$missing" ]; then
  echo "The portable folder lacks: $missing" >&2
  exit 1
fi
zip=$out/kestrin-tolvane-$version-win64.zip
rm -f "$zip"
(cd "$out" && cmake -E tar cf "$zip" --format=zip "$(basename "$stage")")
log "Wrote $zip ($(du -h "$zip" | cut -f1))"

# --- The installer -------------------------------------------------------------------------------
# The installer writes, and its uninstaller removes, exactly the portable folder's files by
# name; folders deepest first, removed only when empty.
setup=$out/kestrin-tolvane-$version-setup.exe
files_nsh=$out/installed-files.nsh
(
  cd "$stage"
  find . -type f | sed 's|^\./||' | LC_ALL=C sort | while read -r file; do
    folder=$(dirname "$file")
    [ "$folder" = . ] && folder="" || folder="\\${folder//\//\\}"
    printf '${KT_FILE} "%s" "%s"\n' "$folder" "$(basename "$file")"
  done
  find . -mindepth 1 -type d | sed 's|^\./||' | awk -F/ '{ print NF "\t" $0 }' |
    LC_ALL=C sort -rn | cut -f2- | while read -r folder; do
    printf '${KT_FOLDER} "\\%s"\n' "${folder//\//\\}"
  done
) >"$files_nsh"
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DFILES="$files_nsh" -DOUTFILE="$setup" \
  -DICON="$root/packaging/windows/kestrin-tolvane.ico" packaging/windows/installer.nsi
log "Wrote $setup ($(du -h "$setup" | cut -f1))"

if [ "$run_tests" = 0 ]; then
  exit 0
fi

# --- Tests under Wine ------------------------------------------------------------------------------
# The fonts that Wine, and so Qt on Windows, sees: these two folders and nothing else that the
# machine has (another package's fonts, such as Ghostscript's, would change the window's
# default face). Wine keeps the fonts it found in its registry and loads them from there too:
# those entries go, and Wine makes them anew from this set.
wine_font_dirs=(/usr/share/fonts/truetype/dejavu /usr/share/fonts/truetype/crosextra)
mkdir -p "$out/fontconfig-cache"
{
  echo '<?xml version="1.0"?>'
  echo '<!DOCTYPE fontconfig SYSTEM "fonts.dtd">'
  echo '<fontconfig>'
  printf '  <dir>%s</dir>\n' "${wine_font_dirs[@]}"
  echo "  <cachedir>$out/fontconfig-cache</cachedir>"
  echo '</fontconfig>'
} >"$out/wine-fonts.conf"
export FONTCONFIG_FILE=$out/wine-fonts.conf
for key in 'HKCU\Software\Wine\Fonts' 'HKLM\Software\Microsoft\Windows\CurrentVersion\Fonts' \
  'HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts'; do
  wine reg delete "$key" /f >/dev/null 2>&1 || true
done
wineserver -w
log "Fonts that Wine sees: $(fc-list : family | cut -d, -f1 | sort -u | paste -sd, | sed 's/,/, /g')"

# A folder on a full file system, for the journal's "no space" case (needs root for the mount).
full_disk=$out/full-disk
mkdir -p "$full_disk"
if mountpoint -q "$full_disk" || $sudo mount -t tmpfs -o size=64k tmpfs "$full_disk" 2>/dev/null; then
  trap '$sudo umount "$full_disk" 2>/dev/null || true' EXIT
  # A journal that ends 50 bytes before a page ends: the next entry's first bytes still fit,
  # and the write comes back short.
  journal_dir="$full_disk/home/Kestrin Tolvane"
  rm -rf "$full_disk"/* && mkdir -p "$journal_dir"
  pad=$((4096 - 50 - 30))
  printf '{"event":"padding","text":"%s"}\n' "$(head -c "$pad" /dev/zero | tr '\0' x)" \
    >"$journal_dir/journal.jsonl"
  dd if=/dev/zero of="$full_disk/filler" bs=4k 2>/dev/null || true
  KT_TEST_FULL_DISK=$(winepath -w "$full_disk")
  export KT_TEST_FULL_DISK
else
  echo "No full file system could be mounted: the journal's full-disk case is skipped" >&2
fi

log "Running the test programs under Wine"
# The window's tests draw with Windows' own platform plugin, which under Wine needs a display.
# Wine's server and desktop must start inside it: one left from a run without a display
# makes windows that never close, so it is stopped first and waited for at the end.
wineserver -k 2>/dev/null || true
(cd "$out/build" && xvfb-run -a -s "-screen 0 1920x1080x24" \
  sh -c 'wineboot -i >/dev/null 2>&1; ctest --output-on-failure -j 1; code=$?; wineserver -w; exit $code')

log "Comparing the Windows tool with the Linux build"
bash scripts/compare_windows_output.sh "$stage/kestrin-tolvane-cli.exe"

log "Installing and uninstalling silently under Wine"
bash scripts/test_windows_installer.sh "$setup" "$files_nsh"
log "Windows build and tests passed"
