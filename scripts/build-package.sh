#!/usr/bin/env bash
# Builds the Debian package of Tromblo from the project's install rules.
#   scripts/build-package.sh [build folder]   (default: build-package)
# Prints the path of the package, and nothing else, on its standard output:
# `apt install "$(scripts/build-package.sh)"` installs it. Everything else it
# says goes to the standard error.
set -euo pipefail
exec 3>&1 1>&2
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
build=${1:-build-package}
# Debian's own compiler and linker flags, with every hardening feature
# (fortified functions, stack protector, read-only relocations bound at start).
# CMake reads no CPPFLAGS: they go with the compiler flags.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
compile_flags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
c_flags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CFLAGS)"
link_flags=$(dpkg-buildflags --get LDFLAGS)
# CPack installs without building everything first: the program and its files
# are built just before, and the tests and benchmarks are left alone.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
  -DCMAKE_CXX_FLAGS="$compile_flags" -DCMAKE_C_FLAGS="$c_flags" \
  -DCMAKE_EXE_LINKER_FLAGS="$link_flags" -DCMAKE_SHARED_LINKER_FLAGS="$link_flags" \
  -DCMAKE_MODULE_LINKER_FLAGS="$link_flags" >/dev/null
cmake --build "$build" -j"${TROMBLO_BUILD_JOBS:-$(nproc)}" --target program
rm -f "$build"/tromblo_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
realpath "$build"/tromblo_*.deb >&3
