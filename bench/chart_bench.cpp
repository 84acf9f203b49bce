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

void BenchCustomPlotReplot(benchmark::State& state, const ChartCase& chartCase)
{
    CustomPlotChart chart = MakeCustomPlotChart(chartCase);
    for (auto _ : state)
        chart.Replot();
}

// A widget shown where the follow-up window shows its chart, at (8, 8) in a
// sunken panel of a group box of a shown window, for as long as the window
// lasts; its owner keeps it.
class ShownWindow
{
public:
    explicit ShownWindow(QWidget* widget) : m_widget(widget)
    {
        const QSize size = widget->size();
        m_window.resize(size.width() + 259, size.height() + 87);
        auto* box = new QGroupBox(QStringLiteral("Suivi"), &m_window);
        box->setGeometry(0, 0, size.width() + 239, size.height() + 67);
        auto* panel = new QFrame(box);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setLineWidth(1);
        panel->setGeometry(208, 16, size.width() + 16, size.height() + 32);
        widget->setParent(panel);
        widget->move(8, 8);
        m_window.show();
        QApplication::processEvents();
    }
    ~ShownWindow() { m_widget->setParent(nullptr); }
    ShownWindow(const ShownWindow&) = delete;
    ShownWindow& operator=(const ShownWindow&) = delete;

private:
    QWidget m_window;
    QWidget* m_widget;
};

// What the user sees change: the chart fed as its program feeds it (the
// follow-up window's whole sequence for its chart), then the widget's repaint
// onto the shown window's backing store, which paints the picture.
void BenchTrombloFeedAndShow(benchmark::State& state, const ChartCase& chartCase)
{
    const SchemeFolder folder(true);
    const auto chart = MakeTrombloChart(chartCase, folder);
    const ShownWindow window(chart.get());
    for (auto _ : state) {
        if (chartCase.window)
            UpdateAsTheWindow(*chart, chartCase.data, *chartCase.window);
        else
            FeedAndUpdate(*chart, chartCase.data);
        chart->repaint();
    }
}

// The same for QCustomPlot, shown in the same place: the same data handed to
// it again, the axes fitted, the replot and its immediate repaint.
void BenchCustomPlotFeedAndShow(benchmark::State& state, const ChartCase& chartCase)
{
    CustomPlotChart peer = MakeCustomPlotChart(chartCase);
    const ShownWindow window(peer.widget());
    for (auto _ : state) {
        peer.Feed(chartCase.data);
        peer.ReplotAndRepaint();
    }
}

// The repaint alone of the window's chart, shown as the window shows it.
void BenchTrombloRepaint(benchmark::State& state, const ChartCase& chartCase)
{
    const SchemeFolder folder(true);
    const auto chart = MakeTrombloChart(chartCase, folder);
    const ShownWindow window(chart.get());
    for (auto _ : state)
        chart->repaint();
}

// What every drawing of the picture pays at least: its background filled.
void BenchFill(benchmark::State& state, const ChartCase& chartCase)
{
    const SchemeFolder folder(true);
    const auto chart = MakeTrombloChart(chartCase, folder);
    QImage picture(chart->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        picture.fill(Qt::white);
        benchmark::DoNotOptimize(picture.constBits());
    }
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
        Register(prefix + "QCustomPlot_FeedAndShow", BenchCustomPlotFeedAndShow, chartCase);
        Register(prefix + "Tromblo_FeedAndShow", BenchTrombloFeedAndShow, chartCase);
        Register(prefix + "QCustomPlot_Replot", BenchCustomPlotReplot, chartCase);
        Register(prefix + "Tromblo_Drawing", BenchTrombloDrawing, chartCase);
    }
    const ChartCase window = ChartCases().front();
    Register("BM_WindowPicture_Tromblo_Repaint", BenchTrombloRepaint, window);
    Register("BM_WindowPicture_Fill", BenchFill, window);
    Register("BM_WindowPicture_DrawImage", BenchDrawImage, window);
}
