#!/usr/bin/env bash
# Installs what is missing, builds Tromblo and starts it.
# Without a display, the program runs on a virtual screen in a copy of the
# build folder: the script answers the first-start name prompt, saves a
# screenshot of the window, prints where it is, and ends the program.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# Only the program and what it loads: ./test.sh builds the tests and the rest.
cmake --build build -j"$(nproc)" --target program

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/tromblo
fi
exec ./scripts/headless-demo.sh build screenshots
