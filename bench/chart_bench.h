#pragma once

// Registers the chart benchmarks; each Tromblo chart is registered beside
// QCustomPlot drawing the same data, under names that sort together.
void RegisterChartBenchmarks();
