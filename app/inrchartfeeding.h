#pragma once

#include "graphdata.h"
#include "indications.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

class TPlotvixGraph;

// One point of the INR chart: the bounds of the target in force there, and
// where it stands: at its day on a time axis when it has one, or else in its
// slot with its label under it.
struct InrChartPoint
{
    TargetRange target;
    QDate day;
    QString label;
};

// The INR of the point at that index of the points fed.
using InrOfChartPoint = std::function<double(qsizetype index)>;

// The chart holds this many points at most: with more, it shows the latest.
constexpr int InrChartMostPoints = MaxPoints;

// Feeds a chart set up by SetUpAsFollowUpChart with the latest points it can
// hold, oldest on the left, and has it rescale and redraw: the lower bounds,
// the INR, the upper bounds, the days or the labels, the header, no legend.
// Points standing at their days are on a time axis: there the bounds step
// where the target changes, since the target of a result holds until the
// next one, as the time in range counts it.
//
// The INR are read one after the other once every lower bound is given: an
// INR that cannot be read stops the feeding there with its error, and the
// chart, not redrawn, keeps the values given so far and its picture.
//
// Returns the index of the first point shown.
qsizetype FeedInrChart(TPlotvixGraph& chart, const QList<InrChartPoint>& points,
                       const InrOfChartPoint& inrOf, const QString& header);
