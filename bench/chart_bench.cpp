#include "chart_bench.h"

#include "benchdata.h"
#include "customplotcharts.h"
#include "plotvixgraph.h"
#include "schemefolder.h"
#include "tromblocharts.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

namespace {
const QSize windowChartSize(281, 113);
const QSize defaultChartSize(800, 600);

struct ChartCase
{
    std::string name;
    ChartData data;
    std::optional<WindowStyle> window; // none: a chart with its default settings
    int graphType;                     // of a chart with its default settings
    PlotKind peerKind;
    Polylines peerPolylines;
};

// Each Tromblo chart reads a scheme file that sets a few colours: the chart
// looks at the file at every drawing.
std::unique_ptr<TPlotvixGraph> MakeTrombloChart(const ChartCase& chartCase,
                                                const SchemeFolder& folder)
{
    if (chartCase.window)
        return MakeWindowChart(chartCase.data, *chartCase.window, folder.schemeFilePath());
    auto chart = MakeDefaultChart(chartCase.data, chartCase.graphType, defaultChartSize,
                                  folder.schemeFilePath());
    chart->UpdateGraph();
    return chart;
}

CustomPlotChart MakeCustomPlotChart(const ChartCase& chartCase)
{
    return CustomPlotChart(
        chartCase.data, chartCase.peerKind, chartCase.window ? windowLook : defaultLook,
        chartCase.window ? windowChartSize : defaultChartSize, chartCase.peerPolylines);
}

// One drawing of the chart as it stands: no scan of the data, no layout
// change, the picture drawn again.
void BenchTrombloDrawing(benchmark::State& state, const ChartCase& chartCase)
{
    const SchemeFolder folder(true);
    const auto chart = MakeTrombloChart(chartCase, folder);
    for (auto _ : state) {
        chart->DrawGraph();
        benchmark::DoNotOptimize(chart->picture().constBits());
    }
}

// A chart with its default settings fed once: rescaled to its data and drawn.
void BenchTrombloUpdateGraph(benchmark::State& state, const ChartCase& chartCase)
{
    const SchemeFolder folder(true);
    const auto chart = MakeTrombloChart(chartCase, folder);
    for (auto _ : state) {
        chart->UpdateGraph();
        benchmark::DoNotOptimize(chart->picture().constBits());
    }
}

// The follow-up window's whole chart update at one feeding.
void BenchTrombloWindowUpdate(benchmark::State& state, const ChartCase& chartCase)
{
    const SchemeFolder folder(true);
    const auto chart = MakeTrombloChart(chartCase, folder);
    for (auto _ : state) {
        UpdateAsTheWindow(*chart, chartCase.data, *chartCase.window);
        benchmark::DoNotOptimize(chart->picture().constBits());
    }
}

void BenchCustomPlotReplot(benchmark::State& state, const ChartCase& chartCase)
{
    CustomPlotChart chart = MakeCustomPlotChart(chartCase);
    for (auto _ : state)
        chart.Replot();
}

// The chart widget shown where the follow-up window shows it, at (8, 8) in a
// sunken panel of a group box, and repainted whole from its picture: were the
// widget not opaque, its parents would paint the background under it first.
void BenchTrombloRepaint(benchmark::State& state, const ChartCase& chartCase)
{
    const SchemeFolder folder(true);
    QWidget window;
    window.resize(540, 200);
    auto* box = new QGroupBox(QStringLiteral("Suivi"), &window);
    box->setGeometry(0, 0, 520, 180);
    auto* panel = new QFrame(box);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(1);
    panel->setGeometry(208, 16, 297, 145);
    TPlotvixGraph* chart = MakeTrombloChart(chartCase, folder).release();
    chart->setParent(panel); // the window owns it from here
    chart->move(8, 8);
    window.show();
    QApplication::processEvents();
    for (auto _ : state)
        chart->repaint();
}

// What a repaint cannot do with less: the picture copied with drawImage into
// an image of the screen's format.
void BenchDrawImage(benchmark::State& state, const ChartCase& chartCase)
{
    const SchemeFolder folder(true);
    const auto chart = MakeTrombloChart(chartCase, folder);
    QImage screen(chart->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&screen);
        painter.drawImage(0, 0, chart->picture());
        painter.end();
        benchmark::DoNotOptimize(screen.constBits());
    }
}

std::vector<ChartCase> ChartCases()
{
    const ChartData window = WindowChartData();
    const ChartData full = RandomChartData(100, 100);
    return {
        {"WindowLines", window, WindowStyle::Lines, 7, PlotKind::LinesWithMarkers,
         Polylines::Stroked},
        {"WindowBars", window, WindowStyle::Bars, 1, PlotKind::GroupedBars, Polylines::Stroked},
        {"Full100x100Type1Bars", full, std::nullopt, 1, PlotKind::GroupedBars, Polylines::Fast},
        {"Full100x100Type3Lines", full, std::nullopt, 3, PlotKind::Lines, Polylines::Fast},
        {"Full100x100Type7Markers", full, std::nullopt, 7, PlotKind::LinesWithMarkers,
         Polylines::Fast},
    };
}

void Register(const std::string& name, void (*bench)(benchmark::State&, const ChartCase&),
              const ChartCase& chartCase)
{
    benchmark::RegisterBenchmark(name.c_str(), [bench, chartCase](benchmark::State& state) {
        bench(state, chartCase);
    })->Unit(benchmark::kMicrosecond);
}

// Both pictures of every case as PNG files, to see that both sides draw the
// same chart.
void SavePictures(const QString& folder)
{
    QDir().mkpath(folder);
    const SchemeFolder schemes(true);
    for (const ChartCase& chartCase : ChartCases()) {
        const QString name = QString::fromStdString(chartCase.name);
        MakeTrombloChart(chartCase, schemes)->picture().save(folder + "/" + name + "_Tromblo.png");
        CustomPlotChart peer = MakeCustomPlotChart(chartCase);
        peer.Replot();
        peer.picture().save(folder + "/" + name + "_QCustomPlot.png");
    }
}
} // namespace

void RegisterChartBenchmarks()
{
    if (const QString folder = qEnvironmentVariable("CHART_BENCH_PICTURES"); !folder.isEmpty())
        SavePictures(folder);
    for (const ChartCase& chartCase : ChartCases()) {
        const std::string prefix = "BM_" + chartCase.name + "_";
        Register(prefix + "QCustomPlot_Replot", BenchCustomPlotReplot, chartCase);
        Register(prefix + "Tromblo_Drawing", BenchTrombloDrawing, chartCase);
        if (chartCase.window)
            Register(prefix + "Tromblo_WindowUpdate", BenchTrombloWindowUpdate, chartCase);
        else
            Register(prefix + "Tromblo_UpdateGraph", BenchTrombloUpdateGraph, chartCase);
    }
    const ChartCase window = ChartCases().front();
    Register("BM_WindowPicture_Tromblo_Repaint", BenchTrombloRepaint, window);
    Register("BM_WindowPicture_DrawImage", BenchDrawImage, window);
}
