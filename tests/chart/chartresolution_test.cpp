// The chart on a finer screen or zoomed for large text: drawn at the picture's
// resolution, laid out as at ratio 1, and at ratio 1 shown pixel for pixel.

#include "finepicture.h"
#include "mouse_presses.h"
#include "plotvixgraph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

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
    const QColor inr = ToQColor(zoomed.seriesColor(2));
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
        const QColor colour = ToQColor(plain.seriesColor(series));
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
        // Laid out by the finer font's own advances: a little wider or narrower.
        EXPECT_LE(std::abs(zoomedText.width() - text.width()), std::max(4, text.width() / 10));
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
    const QRect inr = AreaOf(plain.picture(), ToQColor(plain.seriesColor(2)));
    TPlotvixGraph zoomed;
    PlaceAndFeedAsTheWindow(zoomed, 2.0);
    zoomed.SetMouseInfo(true);
    // Just right of the last marker's tip, where the last point lies.
    const QPointF at = QPointF(inr.right(), inr.center().y()) * 2.0;
    sendMouse(zoomed, QEvent::MouseButtonPress, at);
    EXPECT_EQ(zoomed.HitPoint(), 5);
}

} // namespace

namespace {

// The widths of the runs of a colour along the row of the layout at height
// y, in device pixels.
std::vector<int> runsAlong(const QImage& picture, int y, QColor colour)
{
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    const int row = int((y + 0.5) * picture.devicePixelRatio());
    std::vector<int> runs;
    int length = 0;
    for (int x = 0; x < pixels.width(); ++x) {
        if (pixels.pixel(x, row) == colour.rgb()) {
            ++length;
        } else if (length > 0) {
            runs.push_back(length);
            length = 0;
        }
    }
    return runs;
}

bool allEqual(const std::vector<int>& runs)
{
    return std::adjacent_find(runs.begin(), runs.end(), std::not_equal_to<>()) == runs.end();
}

} // namespace

TEST(ChartResolution, AtOneAndAHalfEveryStemOfALetterIsAsWideAsTheOthers)
{
    const QString stems = QStringLiteral("lilium minimum");
    TPlotvixGraph plain;
    PlaceAndFeedAsTheWindow(plain);
    plain.SetHeader(stems);
    plain.DrawGraph();
    const QRect header = AreaOf(plain.picture(), Qt::black, QRect(0, 0, 281, plain.data().PlotTop));
    ASSERT_FALSE(header.isEmpty());
    const int middle = header.center().y();

    // The picture of ratio 1 enlarged pixel by pixel: stems of 1 and 2 pixels.
    QImage enlarged = plain.picture().scaled(plain.picture().size() * 1.5);
    enlarged.setDevicePixelRatio(1.5);
    const std::vector<int> blownUp = runsAlong(enlarged, middle, Qt::black);
    ASSERT_FALSE(blownUp.empty());
    EXPECT_FALSE(allEqual(blownUp)) << ::testing::PrintToString(blownUp);

    TPlotvixGraph zoomed;
    PlaceAndFeedAsTheWindow(zoomed, 1.5);
    zoomed.SetHeader(stems);
    zoomed.DrawGraph();
    const std::vector<int> drawn = runsAlong(zoomed.picture(), middle, Qt::black);
    ASSERT_EQ(drawn.size(), blownUp.size());
    EXPECT_TRUE(allEqual(drawn)) << ::testing::PrintToString(drawn);
}
