// The chart on a finer screen or zoomed for large text: drawn at the picture's
// resolution, laid out as at ratio 1, and at ratio 1 shown pixel for pixel.

#include "finepicture.h"
#include "plotvixgraph.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

namespace {

TEST(ChartResolution, ZoomTwoDrawsLinesMarkersAndTextAtDeviceResolution)
{
    TPlotvixGraph plain;
    PlaceAndFeedAsTheWindow(plain);
    const FineAreas areas = FineAreasOf(plain);
    TPlotvixGraph zoomed;
    PlaceAndFeedAsTheWindow(zoomed, 2.0);

    const QImage& picture = zoomed.picture();
    EXPECT_EQ(picture.size(), QSize(562, 226));
    EXPECT_EQ(picture.devicePixelRatio(), 2.0);
    const QColor inr = ToQColor(zoomed.SeriesColor(2));
    EXPECT_GT(MixedBlocksWith(picture, areas.slopedLine, inr), 4);
    EXPECT_GT(MixedBlocksWith(picture, areas.marker, inr), 1);
    EXPECT_GT(MixedBlocksWith(picture, areas.header, Qt::black), 10);
}

TEST(ChartResolution, ZoomKeepsTheLayoutAndItsProportions)
{
    TPlotvixGraph plain;
    PlaceAndFeedAsTheWindow(plain);
    TPlotvixGraph zoomed;
    PlaceAndFeedAsTheWindow(zoomed, 2.0);

    const GraphData& layout = plain.data();
    const GraphData& zoomedLayout = zoomed.data();
    EXPECT_EQ(zoomedLayout.PlotLeft, layout.PlotLeft);
    EXPECT_EQ(zoomedLayout.PlotTop, layout.PlotTop);
    EXPECT_EQ(zoomedLayout.PlotWidth, layout.PlotWidth);
    EXPECT_EQ(zoomedLayout.PlotHeight, layout.PlotHeight);
    for (const int series : {1, 2, 3}) {
        const QColor colour = ToQColor(plain.SeriesColor(series));
        const QRect area = AreaOf(plain.picture(), colour);
        const QRect zoomedArea = AreaOf(zoomed.picture(), colour);
        EXPECT_LE((zoomedArea.topLeft() - area.topLeft()).manhattanLength(), 2) << series;
        EXPECT_LE((zoomedArea.bottomRight() - area.bottomRight()).manhattanLength(), 2) << series;
    }
    // Each text where it stands at ratio 1: the header above the plot, the
    // point labels below it.
    const int top = layout.PlotTop;
    const int below = layout.PlotTop + layout.PlotHeight;
    const std::pair<QRect, QColor> texts[] = {
        {QRect(0, 0, 281, top), Qt::black},
        {QRect(0, below, 281, 113 - below), ToQColor(plain.AxisFontColor())}};
    for (const auto& [strip, colour] : texts) {
        const QRect text = AreaOf(plain.picture(), colour, strip);
        const QRect zoomedText = AreaOf(zoomed.picture(), colour, strip);
        ASSERT_FALSE(text.isEmpty());
        EXPECT_LE(std::abs(zoomedText.left() - text.left()), 2);
        EXPECT_LE(std::abs(zoomedText.width() - text.width()), 4);
    }
}

TEST(ChartResolution, AtRatioOneThePictureIsShownPixelForPixel)
{
    TPlotvixGraph chart;
    PlaceAndFeedAsTheWindow(chart);
    const QImage& picture = chart.picture();
    EXPECT_EQ(picture.devicePixelRatio(), 1.0);
    EXPECT_EQ(chart.grab().toImage().convertToFormat(picture.format()), picture);
}

TEST(ChartResolution, ZoomedMouseFindsThePointOfTheLayout)
{
    TPlotvixGraph plain;
    PlaceAndFeedAsTheWindow(plain);
    const QRect inr = AreaOf(plain.picture(), ToQColor(plain.SeriesColor(2)));
    TPlotvixGraph zoomed;
    PlaceAndFeedAsTheWindow(zoomed, 2.0);
    zoomed.SetMouseInfo(true);
    // Just right of the last marker's tip, where the last point lies.
    const QPointF at = QPointF(inr.right(), inr.center().y()) * 2.0;
    QMouseEvent press(QEvent::MouseButtonPress, at, zoomed.mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&zoomed, &press);
    EXPECT_EQ(zoomed.HitPoint(), 5);
}

} // namespace
