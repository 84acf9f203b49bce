#pragma once

#include "inrhistory.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QPainter;
class QRectF;
class TPlotvixGraph;

// The chart of a report of the history, fed as the history window feeds its
// own (FeedInrChart), one point a day (OneTestPerDay): the INR between the
// bounds of the target range in force at each day, each day at its date on a
// time axis, for the latest days the chart can hold, oldest on the left.
class ReportChart
{
public:
    // The results newest first, as the history window lists them; the target
    // stands for those of results that have none (the rows taken in from the
    // follow-up table when the history started). The colours come from the
    // colour-scheme file, as the history window's chart takes them.
    ReportChart(const QList<InrResult>& results, const QString& target,
                const QString& colourSchemeFile);
    ~ReportChart();
    ReportChart(const ReportChart&) = delete;
    ReportChart& operator=(const ReportChart&) = delete;

    // How many points the chart shows, one a day; a result whose date or INR
    // cannot be read has no point.
    int pointCount() const { return m_pointCount; }
    // How many results those days hold.
    int resultCount() const { return m_resultCount; }

    // Draws the chart into the area, in lines and text rather than pixels so
    // that it stays sharp on paper, its texts at their size in points.
    void paint(QPainter& painter, const QRectF& area) const;

    // The colour of each line, as drawn.
    QColor lowerBoundColor() const;
    QColor inrColor() const;
    QColor upperBoundColor() const;

private:
    std::unique_ptr<TPlotvixGraph> m_graph;
    int m_pointCount = 0;
    int m_resultCount = 0;
};
