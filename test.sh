#!/usr/bin/env bash
# Installs what is missing, builds Tromblo and runs every test.
#
#   ./test.sh             gcc, in build/
#   ./test.sh --sanitize  clang with the address and undefined-behaviour
#                         sanitizers, in build-sanitize/: the first fault or
#                         leak a program meets stops it and fails its test;
#                         the package's checks run in the ordinary suite only
set -euo pipefail
cd "$(dirname "$0")"

build=build
# Line tables only: enough for the stack of a failed check or a sanitizer's
# report to name files and lines, at three quarters of the compile time.
options=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG")
tests=()
case "${1:-}" in
  "") ;;
  --sanitize)
    build=build-sanitize
    # No test runs the benchmarks or the examples, and the packaging checks
    # build and read a package the sanitizers never run: the ordinary suite
    # has them.
    options+=(-DTROMBLO_SANITIZE=ON -DTROMBLO_BENCHMARKS_AND_EXAMPLES=OFF)
    tests=(--exclude-regex '^packaging\.')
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
# Twice as many tests as cores: an end-to-end test spends most of its time
# waiting for the program's window and the virtual screen.
ctest --output-on-failure -j"$((2 * $(nproc)))" "${tests[@]}"
