#pragma once

#include "benchdata.h"

#include <QSize>
#include <QString>

#include <memory>

class TPlotvixGraph;

// Charts set up and fed as their users do, ready for UpdateGraph; each reads
// its colour schemes from schemeFilePath.

// The follow-up window's chart: 281 x 113 pixels, lines with markers, no
// legend, small fonts.
std::unique_ptr<TPlotvixGraph> MakeWindowChart(const ChartData& data,
                                               const QString& schemeFilePath);

// A chart with its default settings (legend, fonts, line widths) at the given
// size and graph type.
std::unique_ptr<TPlotvixGraph> MakeDefaultChart(const ChartData& data, int graphType, QSize size,
                                                const QString& schemeFilePath);
