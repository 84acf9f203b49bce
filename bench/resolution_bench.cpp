#include "resolution_bench.h"

#include "benchdata.h"
#include "plotvixgraph.h"
#include "schemefolder.h"
#include "tromblocharts.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The chart as a screen of the given ratio shows it: the same layout, its
// picture of ratio times as many pixels each way. A zoom gives that ratio on
// the offscreen platform, as the screen's device pixel ratio does on a screen.
std::unique_ptr<TPlotvixGraph> ChartAtRatio(const ChartData& data, bool window, double ratio,
                                            const SchemeFolder& folder)
{
    std::unique_ptr<TPlotvixGraph> chart =
        window ? MakeWindowChart(data, WindowStyle::Lines, folder.schemeFilePath())
               : MakeDefaultChart(data, 3, QSize(800, 600), folder.schemeFilePath());
    chart->setZoom(ratio);
    chart->resize(chart->size() * ratio);
    chart->ResizeGraph();
    if (window)
        UpdateAsTheWindow(*chart, data, WindowStyle::Lines);
    else
        chart->UpdateGraph();
    return chart;
}

// One drawing of the chart as it stands, painted into its picture.
void BenchDrawingAtRatio(benchmark::State& state, const ChartData& data, bool window, double ratio)
{
    const SchemeFolder folder(true);
    const auto chart = ChartAtRatio(data, window, ratio, folder);
    for (auto _ : state) {
        chart->DrawGraph();
        benchmark::DoNotOptimize(chart->picture().constBits());
    }
    state.counters["pixels"] = double(chart->picture().width()) * chart->picture().height();
}

} // namespace

void RegisterResolutionBenchmarks()
{
    const ChartData windowData = WindowChartData();
    const ChartData full = RandomChartData(100, 100);
    for (const double ratio : {1.0, 2.0}) {
        const std::string suffix = ratio == 1.0 ? "_Ratio1" : "_Ratio2";
        benchmark::RegisterBenchmark(("BM_Resolution_WindowLines" + suffix).c_str(),
                                     [windowData, ratio](benchmark::State& state) {
                                         BenchDrawingAtRatio(state, windowData, true, ratio);
                                     });
        benchmark::RegisterBenchmark(("BM_Resolution_100x100Lines" + suffix).c_str(),
                                     [full, ratio](benchmark::State& state) {
                                         BenchDrawingAtRatio(state, full, false, ratio);
                                     });
    }
}
