#!/usr/bin/env bash
# Fuzzes one target of fuzz/ for a given time, with clang's libFuzzer and the
# address and undefined-behaviour sanitizers, in build-fuzz/.
#
#   scripts/fuzz.sh <target> <seconds>     e.g. scripts/fuzz.sh conversions 300
#
# The target starts from its committed corpus (fuzz/corpus/<target>/); what
# it finds new goes to build-fuzz/found/<target>/, and an input that fails is
# written to build-fuzz/crashes/<target>/ (add it to the corpus with the fix).
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -ne 2 ]; then
  echo "usage: $0 <target> <seconds>" >&2
  exit 2
fi
target=$1
seconds=$2
build=build-fuzz
corpus=fuzz/corpus/$target
if [ ! -d "$corpus" ]; then
  echo "no corpus $corpus" >&2
  exit 2
fi

CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTROMBLO_FUZZ=ON \
  >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${target}_fuzzer"

found=$build/found/$target
crashes=$build/crashes/$target
mkdir -p "$found" "$crashes"
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
log=$build/$target.log
# The first folder takes the new finds; the committed corpus is only read.
status=0
"$build/fuzz/${target}_fuzzer" -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix="$crashes/" "$found" "$corpus" 2>&1 | tee "$log" || status=$?
sed -n 's/^stat::average_exec_per_sec: */'"$target"': executions per second: /p' "$log"
exit "$status"
