#!/usr/bin/env bash
# Builds the Debian package of Tromblo from the project's install rules.
#   scripts/build-package.sh [build folder]   (default: build-package)
# Prints the path of the package, which `apt install ./<path>` installs.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
build=${1:-build-package}
# CPack installs without building everything first: the program and its files
# are built just before, and the tests and benchmarks are left alone.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target program
rm -f "$build"/tromblo_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
realpath "$build"/tromblo_*.deb
