#include "chart_bench.h"

#include "benchdata.h"
#include "customplotcharts.h"
#include "plotvixgraph.h"
#include "schemefolder.h"
#include "tromblocharts.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {
const QSize windowChartSize(281, 113);
const QSize defaultChartSize(800, 600);

// What one iteration of a Tromblo chart runs after its feeding.
enum class Redraw
{
    UpdateGraph,          // rescale and draw
    UpdateGraphShowLines, // and draw again as lines, as the follow-up window does
    UpdateGraphShowBars,  // and draw again as bars
};

struct ChartCase
{
    std::string name;
    ChartData data;
    bool window;
    int graphType;
    Redraw redraw;
    PlotKind peerKind;
};

// The time of one drawing beside that of one iteration: the window's feeding
// draws twice, in UpdateGraph and again in ShowLines or ShowBars.
void ReportTimePerDrawing(benchmark::State& state, int drawings)
{
    state.counters["per_drawing"] = benchmark::Counter(
        drawings, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BenchTromblo(benchmark::State& state, const ChartCase& chartCase, bool withSchemeFile)
{
    const SchemeFolder folder(withSchemeFile);
    const auto chart = chartCase.window
                           ? MakeWindowChart(chartCase.data, folder.schemeFilePath())
                           : MakeDefaultChart(chartCase.data, chartCase.graphType, defaultChartSize,
                                              folder.schemeFilePath());
    for (auto _ : state) {
        chart->UpdateGraph();
        if (chartCase.redraw == Redraw::UpdateGraphShowLines)
            chart->ShowLines();
        else if (chartCase.redraw == Redraw::UpdateGraphShowBars)
            chart->ShowBars();
        benchmark::DoNotOptimize(chart->picture().constBits());
    }
    ReportTimePerDrawing(state, chartCase.redraw == Redraw::UpdateGraph ? 1 : 2);
}

void BenchQCustomPlot(benchmark::State& state, const ChartCase& chartCase)
{
    CustomPlotChart chart(chartCase.data, chartCase.peerKind,
                          chartCase.window ? windowLook : defaultLook,
                          chartCase.window ? windowChartSize : defaultChartSize);
    for (auto _ : state) {
        chart.Draw();
        benchmark::DoNotOptimize(chart.picture().constBits());
    }
    ReportTimePerDrawing(state, 1);
}

std::vector<ChartCase> ChartCases()
{
    const ChartData window = WindowChartData();
    const ChartData full = RandomChartData(100, 100);
    return {
        {"WindowLines", window, true, 7, Redraw::UpdateGraphShowLines, PlotKind::LinesWithMarkers},
        {"WindowBars", window, true, 7, Redraw::UpdateGraphShowBars, PlotKind::GroupedBars},
        {"Full100x100Type1Bars", full, false, 1, Redraw::UpdateGraph, PlotKind::GroupedBars},
        {"Full100x100Type3Lines", full, false, 3, Redraw::UpdateGraph, PlotKind::Lines},
        {"Full100x100Type7Markers", full, false, 7, Redraw::UpdateGraph,
         PlotKind::LinesWithMarkers},
    };
}
} // namespace

void RegisterChartBenchmarks()
{
    for (const ChartCase& chartCase : ChartCases()) {
        const std::string prefix = "BM_" + chartCase.name + "_";
        benchmark::RegisterBenchmark(
            (prefix + "QCustomPlot").c_str(),
            [chartCase](benchmark::State& state) { BenchQCustomPlot(state, chartCase); })
            ->Unit(benchmark::kMicrosecond);
        for (const bool withSchemeFile : {false, true}) {
            const std::string suffix = withSchemeFile ? "SchemeFile" : "NoSchemeFile";
            benchmark::RegisterBenchmark((prefix + "Tromblo_" + suffix).c_str(),
                                         [chartCase, withSchemeFile](benchmark::State& state) {
                                             BenchTromblo(state, chartCase, withSchemeFile);
                                         })
                ->Unit(benchmark::kMicrosecond);
        }
    }
}
