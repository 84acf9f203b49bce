#pragma once

// Registers the benchmarks of the chart drawn at device pixel ratio 1 and 2,
// side by side under names that sort together.
void RegisterResolutionBenchmarks();
