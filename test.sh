#!/usr/bin/env bash
# Installs what is missing, builds Tromblo and runs every test.
#
#   ./test.sh             gcc, in build/
#   ./test.sh --sanitize  clang with the address and undefined-behaviour
#                         sanitizers, in build-sanitize/: the first fault or
#                         leak a program meets stops it and fails its test
set -euo pipefail
cd "$(dirname "$0")"

build=build
options=()
case "${1:-}" in
  "") ;;
  --sanitize)
    build=build-sanitize
    options=(-DTROMBLO_SANITIZE=ON)
    export CC=clang CXX=clang++
    export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:check_initialization_order=1:strict_init_order=1
    export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
    # The tests run as an ordinary user read the suppressions too: a copy that
    # anyone may read, wherever the clone is (root's home, say).
    suppressions=$(mktemp "${TMPDIR:-/tmp}/tromblo-lsan-XXXXXX")
    trap 'rm -f "$suppressions"' EXIT
    cp scripts/lsan.supp "$suppressions"
    chmod 644 "$suppressions"
    export LSAN_OPTIONS="suppressions=$suppressions:print_suppressions=0"
    ;;
  *)
    echo "usage: $0 [--sanitize]" >&2
    exit 2
    ;;
esac

./scripts/install-deps.sh
# The suite is the project's CI: a warning fails the build.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
  "${options[@]}"
cmake --build "$build" -j"$(nproc)"
cd "$build"
ctest --output-on-failure -j"$(nproc)"
