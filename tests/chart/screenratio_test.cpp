// The chart on a screen of device pixel ratio 2 (the test runs with
// QT_SCALE_FACTOR=2): what the widget shows is drawn at the screen's
// resolution, not its picture of ratio 1 with every pixel doubled.

#include "finepicture.h"
#include "plotvixgraph.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

TEST(ChartOnAFineScreen, ShowsLinesMarkersAndTextAtTheScreensResolution)
{
    ASSERT_EQ(qApp->devicePixelRatio(), 2.0) << "to be run with QT_SCALE_FACTOR=2";
    TPlotvixGraph chart;
    PlaceAndFeedAsTheWindow(chart);
    const FineAreas areas = FineAreasOf(chart);

    const QImage shown = chart.grab().toImage();
    ASSERT_EQ(shown.size(), QSize(562, 226));
    const QColor inr = ToQColor(chart.seriesColor(2));
    // Where the picture of the layout puts the INR line, at the screen's size.
    const QRect line = AreaOf(chart.picture(), inr);
    const QRect shownLine = AreaOf(shown, inr);
    EXPECT_LE((shownLine.topLeft() - line.topLeft()).manhattanLength(), 2);
    EXPECT_LE((shownLine.bottomRight() - line.bottomRight()).manhattanLength(), 2);
    EXPECT_GT(MixedBlocksWith(shown, areas.slopedLine, inr), 4);
    EXPECT_GT(MixedBlocksWith(shown, areas.marker, inr), 1);
    EXPECT_GT(MixedBlocksWith(shown, areas.header, Qt::black), 10);
    // Laid out in the pixels of the window's layout, as at ratio 1.
    EXPECT_EQ(chart.picture().devicePixelRatio(), 2.0);
    EXPECT_EQ(chart.picture().deviceIndependentSize(), QSizeF(281, 113));
}

} // namespace
