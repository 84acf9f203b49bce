#pragma once

#include "benchdata.h"

#include <QSize>
#include <QString>

#include <memory>

class TPlotvixGraph;

// Charts set up and fed as their users do, ready for UpdateGraph; each reads
// its colour schemes from schemeFilePath.

// How the follow-up window shows its chart.
enum class WindowStyle
{
    Lines,
    Bars
};

// The follow-up window's chart: 281 x 113 pixels, set up as the program sets
// up its charts, fed once as the window feeds it.
std::unique_ptr<TPlotvixGraph> MakeWindowChart(const ChartData& data, WindowStyle style,
                                               const QString& schemeFilePath);

// What the window does at each feeding: clears the chart, feeds it its values,
// labels and header, rescales and draws it (UpdateGraph), then draws it again
// in the chosen style (ShowLines or ShowBars).
void UpdateAsTheWindow(TPlotvixGraph& chart, const ChartData& data, WindowStyle style);

// What a program does to show new data: clears the chart, feeds it its
// values, labels and header, then rescales and draws it (UpdateGraph).
void FeedAndUpdate(TPlotvixGraph& chart, const ChartData& data);

// A chart with its default settings (legend, fonts, line widths) at the given
// size and graph type.
std::unique_ptr<TPlotvixGraph> MakeDefaultChart(const ChartData& data, int graphType, QSize size,
                                                const QString& schemeFilePath);
