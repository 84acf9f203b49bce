#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Tromblo need,
# and the French locale the tests run under (users' desktops are French).
# Does nothing when they are all present; uses sudo when not run as root.
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang-format
  clang libclang-rt-14-dev  # the sanitized suite and the fuzz targets
  qt6-base-dev qt6-base-dev-tools libqt6printsupport6 libgl-dev
  qt6-tools-dev qt6-l10n-tools  # the French of the texts that Qt's catalogue lacks
  qt6-qpa-plugins qt6-translations-l10n
  libgtest-dev libgmock-dev libbenchmark-dev
  libqcustomplot-dev libqcustomplot2.1-qt6
  libchm-dev fp-utils
  fonts-liberation fontconfig
  xvfb xauth x11-utils x11-xkb-utils xdotool xclip imagemagick faketime  # setxkbmap: a French keyboard
  weston qt6-wayland                  # the program on a Wayland session
  dbus-daemon at-spi2-core libglib2.0-bin  # message boxes read as a screen reader does
  poppler-utils python3 locales
  dpkg-dev fakeroot file lintian desktop-file-utils appstream  # package and its checks
  libcups2-dev                        # asking the print server about a queue
  cups printer-driver-cups-pdf        # the print test's own server and PDF queue
)

# Tests run under this locale as well as C.UTF-8.
test_locale=fr_FR.UTF-8

if [ "$(id -u)" -eq 0 ]; then
  sudo_cmd=()
else
  sudo_cmd=(sudo)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# `locale -a` spells the locale in lower case without the dash: fr_FR.utf8.
# (grep reads the whole list: with -q it could stop early, and pipefail would
# take locale's broken pipe for a missing locale.)
if ! locale -a 2>/dev/null | grep -ix 'fr_FR\.utf-\?8' >/dev/null; then
  echo "Generating the locale $test_locale"
  # Listed in /etc/locale.gen too, or the next locale-gen (an upgrade of
  # locales runs it) would rebuild the locale archive without it.
  if ! grep -q "^$test_locale UTF-8" /etc/locale.gen 2>/dev/null; then
    echo "$test_locale UTF-8" | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
  fi
  "${sudo_cmd[@]}" localedef -i fr_FR -f UTF-8 "$test_locale"
fi
