#pragma once

// Registers the benchmarks of the history window over long histories.
void RegisterHistoryWindowBenchmarks();
