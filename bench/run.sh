#!/bin/sh
# Runs the chart benchmark as bench/README.md reports it: the runs of all cases
# interleaved in random order, ten repetitions of each, their median, mean and
# spread. Further options of Google Benchmark follow on the command line.
set -eu
build_dir=${BUILD_DIR:-build}
exec "$build_dir/bench/chart_bench" \
  --benchmark_enable_random_interleaving=true \
  --benchmark_repetitions=10 \
  --benchmark_min_time=0.2 \
  --benchmark_report_aggregates_only=true \
  "$@"
