#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, when missing.
# Sourced by run.sh and test.sh; idempotent.

KT_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev                 # QtCore, QtGui, QtWidgets, QtPrintSupport
  libgtest-dev libbenchmark-dev
  fonts-crosextra-carlito      # the report faces, compiled in at build time
  qt6-translations-l10n        # qtbase_ru.qm: Qt's own dialog texts in Russian, compiled in
  poppler-utils                # pdftotext/pdfinfo/pdffonts for the PDF tests
  fontconfig fonts-dejavu-core   # a default face for the window and its tests
  dpkg-dev                     # dpkg-shlibdeps: the .deb's dependencies (cpack -G DEB)
  desktop-file-utils           # desktop-file-validate in the package test
  locales                      # localedef: the tests run number parsing under ru/de locales
  libminizip-dev               # minizip: the ZIP container of RDML files
  libqcustomplot-dev           # QCustomPlot (its Qt 6 build): the amplification curves
  unicode-data                 # the hidden code points of names, read at build time
  python3                      # the traceability of requirements to tests, at build time
  python3-hl7                  # python-hl7: the HL7 messages read by another parser in a test
)

kt_ensure_packages() {
  local missing=()
  local p
  for p in "${KT_PACKAGES[@]}" "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing Debian packages: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
  fi
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The Russian and German locales, under which a test checks that no number reading changes.
kt_ensure_locales() {
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
  fi
  local l
  for l in ru_RU de_DE; do
    if ! locale -a 2>/dev/null | grep -qi "^${l}\.utf-\?8$"; then
      $sudo localedef -i "$l" -c -f UTF-8 "${l}.UTF-8" || echo "Could not generate the ${l}.UTF-8 locale"
    fi
  done
}
