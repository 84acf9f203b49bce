/*
 * Renders a TLine into an off-screen picture and compares the set of pixels it leaves with sets
 * worked out by hand. The painting itself is part of what is tested: a horizontal or vertical line
 * changes the control's height or width while it paints, and a custom line can make the control
 * grow. Many tests therefore paint first and read sizes and points afterwards, or paint twice to
 * see the state before and after settling. The last test shows a real window, since repainting
 * after a change of pen can only be seen through paint events.
 */
#include "line.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <utility>

namespace {

using Pixels = std::set<std::pair<int, int>>;

// Paints the line once, as the screen would, on a transparent picture of the
// control's size when the paint starts.
QImage paintOnce(TLine& line)
{
    // The picture keeps this size even if the paint resizes the control. A line that shrinks from
    // 65 to 10 rows while painting is still seen on 65 rows here, and on 10 rows at the next call.
    QImage image(line.size(), QImage::Format_ARGB32);
    // A new QImage holds uninitialised memory, so without this fill drawnPixels would count
    // leftovers as drawn.
    image.fill(Qt::transparent);
    // An empty region means the whole widget. The empty flags leave out the window background and
    // the children, so only what the control paints itself becomes opaque.
    line.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

Pixels drawnPixels(const QImage& image)
{
    Pixels drawn;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                drawn.insert({x, y});
        }
    }
    return drawn;
}

// Both ends are included: row(0, 0, 63) holds 64 pixels, which is a line from 0 to 64 without its
// end point.
Pixels row(int y, int fromX, int toX)
{
    Pixels pixels;
    for (int x = fromX; x <= toX; ++x)
        pixels.insert({x, y});
    return pixels;
}

Pixels column(int x, int fromY, int toY)
{
    Pixels pixels;
    for (int y = fromY; y <= toY; ++y)
        pixels.insert({x, y});
    return pixels;
}

struct EdgeCase
{
    const char* name;
    TLineType type;
    Pixels expected; // on the 65 x 65 control
    QLine points;
};

// GoogleTest finds this by argument-dependent lookup and prints the case by name when it fails, so
// it must stay in the namespace of EdgeCase.
void PrintTo(const EdgeCase& c, std::ostream* out)
{
    *out << c.name;
}

class LineEdgeTest : public ::testing::TestWithParam<EdgeCase>
{
};

TEST_P(LineEdgeTest, DrawsItsLineWithoutTheEndPoint)
{
    TLine line;
    line.SetLine(GetParam().type);
    // The size is checked before and after the paint, because an edge line, unlike a horizontal or
    // vertical one, must leave the control as it is.
    ASSERT_EQ(line.size(), QSize(65, 65));
    EXPECT_EQ(drawnPixels(paintOnce(line)), GetParam().expected);
    EXPECT_EQ(QLine(line.FromX(), line.FromY(), line.ToX(), line.ToY()), GetParam().points);
    EXPECT_EQ(line.size(), QSize(65, 65));
}

// Gives 64 pixels from the left edge. Downwards they run from (0, 0) to (63, 63); upwards from (0,
// 64) to (63, 1). The end point in column 64 is left out in both cases.
Pixels diagonal(bool down)
{
    Pixels pixels;
    for (int i = 0; i < 64; ++i)
        pixels.insert({i, down ? i : 64 - i});
    return pixels;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LineEdgeTest,
    ::testing::Values(EdgeCase{"Top", ltTop, row(0, 0, 63), QLine(0, 0, 64, 0)},
                      EdgeCase{"Bottom", ltBottom, row(64, 0, 63), QLine(0, 64, 64, 64)},
                      EdgeCase{"Left", ltLeft, column(0, 0, 63), QLine(0, 0, 0, 64)},
                      EdgeCase{"Right", ltRight, column(64, 0, 63), QLine(64, 0, 64, 64)},
                      EdgeCase{"DownDiagonal", ltDownDiagonal, diagonal(true), QLine(0, 0, 64, 64)},
                      EdgeCase{"UpDiagonal", ltUpDiagonal, diagonal(false), QLine(0, 64, 64, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineTest, StartsAsACustomLineOf65By65)
{
    TLine line;
    EXPECT_EQ(line.Line(), ltCustom);
    EXPECT_EQ(line.size(), QSize(65, 65));
    EXPECT_EQ(QLine(line.FromX(), line.FromY(), line.ToX(), line.ToY()), QLine(0, 0, 35, 35));
    EXPECT_EQ(line.Pen().color(), QColor(Qt::black));
    EXPECT_EQ(line.Pen().width(), 1);
    EXPECT_EQ(line.Pen().style(), Qt::SolidLine);
    EXPECT_EQ(line.Brush().color(), QColor(Qt::white));
    // The line goes to (35, 35) but its end point is not drawn, so the last pixel is (34, 34).
    Pixels expected;
    for (int i = 0; i < 35; ++i)
        expected.insert({i, i});
    EXPECT_EQ(drawnPixels(paintOnce(line)), expected);
}

TEST(LineTest, HorizontalLineSettlesTenPixelsHighOnItsFifthRow)
{
    TLine line;
    line.resize(196, 65);
    line.SetLine(ltHorizontal);
    // First painted across the middle of the 65 rows, then at its settled height.
    EXPECT_EQ(drawnPixels(paintOnce(line)), row(32, 0, 194));
    // The first paint made this change. The line sits on row (height - 1) / 2 in whole numbers: 32
    // for 65 rows, 4 for 10. Across, the end point is 195, the last column of 196, and the last
    // pixel drawn is 194.
    EXPECT_EQ(line.size(), QSize(196, 10));
    EXPECT_EQ(drawnPixels(paintOnce(line)), row(4, 0, 194));
    EXPECT_EQ(QLine(line.FromX(), line.FromY(), line.ToX(), line.ToY()), QLine(0, 4, 195, 4));
}

TEST(LineTest, HorizontalLineWithAWiderPenSettlesHigher)
{
    TLine line;
    line.resize(100, 10);
    line.SetLine(ltHorizontal);
    QPen pen = line.Pen();
    pen.setWidth(2);
    line.SetPen(pen);
    // This paint only lets the control settle at its new height; its picture is still 10 rows high
    // and is not used.
    paintOnce(line);
    EXPECT_EQ(line.size(), QSize(100, 20));
    const Pixels drawn = drawnPixels(paintOnce(line));
    EXPECT_EQ(line.FromY(), 9);
    EXPECT_TRUE(drawn.count({50, 9}));
    // The line is on row (20 - 1) / 2 = 9. A pen two pixels wide also covers a neighbouring row,
    // and the test accepts either side.
    for (const auto& [x, y] : drawn)
        EXPECT_TRUE(y == 8 || y == 9 || y == 10) << x << "," << y;
}

TEST(LineTest, VerticalLineSettlesTenPixelsWide)
{
    TLine line;
    line.SetLine(ltVertical);
    // The same rule as for the horizontal line, turned round: column 32 of 65 at first, then
    // column 4 of 10.
    EXPECT_EQ(drawnPixels(paintOnce(line)), column(32, 0, 63));
    EXPECT_EQ(line.size(), QSize(10, 65));
    EXPECT_EQ(drawnPixels(paintOnce(line)), column(4, 0, 63));
}

TEST(LineTest, CustomPointsAreClampedAndTheControlGrowsToHoldThem)
{
    TLine line;
    line.SetFromX(-5);
    line.SetToX(100);
    line.SetFromY(-1);
    line.SetToY(20);
    // Points and size are read after a paint. The negative starts become 0, and the width becomes
    // 100 + 1 so that column 100 lies inside. The height stays 65 because row 20 already fits.
    paintOnce(line);
    EXPECT_EQ(line.FromX(), 0);
    EXPECT_EQ(line.FromY(), 0);
    EXPECT_EQ(line.ToX(), 100);
    EXPECT_EQ(line.size(), QSize(101, 65));

    // Only the height has to grow this time, to 80 + 1, and the width of 101 from the first paint
    // stays.
    line.SetToY(80);
    paintOnce(line);
    EXPECT_EQ(line.size(), QSize(101, 81));
}

TEST(LineTest, PointsCannotBeSetOnAnEdgeLine)
{
    TLine line;
    line.SetLine(ltTop);
    paintOnce(line);
    // On an edge line the setters have no effect: the end point stays on row 0 and the same pixels
    // are drawn.
    line.SetFromX(20);
    line.SetToY(30);
    EXPECT_EQ(line.FromX(), 0);
    EXPECT_EQ(line.ToY(), 0);
    EXPECT_EQ(drawnPixels(paintOnce(line)), row(0, 0, 63));
}

struct ResizeCase
{
    const char* name;
    TLineType from;
    TLineType to;
    QSize expected; // from a 196 x 10 or 10 x 196 control
};

void PrintTo(const ResizeCase& c, std::ostream* out)
{
    *out << c.name;
}

class LineTypeSizeTest : public ::testing::TestWithParam<ResizeCase>
{
};

TEST_P(LineTypeSizeTest, ChangingTheKindAdjustsTheSize)
{
    TLine line;
    line.SetLine(GetParam().from);
    // The size is set after the first kind, so that whatever that kind did to the size is
    // overwritten. Nothing is painted here, so the second SetLine alone accounts for the result.
    line.resize(GetParam().from == ltVertical ? QSize(10, 196) : QSize(196, 10));
    line.SetLine(GetParam().to);
    EXPECT_EQ(line.size(), GetParam().expected);
    EXPECT_EQ(line.Line(), GetParam().to);
}

// Between horizontal and vertical the sides swap. Going to an edge or diagonal, the thin side
// becomes 65, and the long side turns where the new kind needs it: 196 x 10 becomes 65 x 196 for a
// left edge. A custom line, or a change from one edge to another, keeps the size.
INSTANTIATE_TEST_SUITE_P(
    Kinds, LineTypeSizeTest,
    ::testing::Values(ResizeCase{"HorizontalToVertical", ltHorizontal, ltVertical, QSize(10, 196)},
                      ResizeCase{"HorizontalToTop", ltHorizontal, ltTop, QSize(196, 65)},
                      ResizeCase{"HorizontalToDiagonal", ltHorizontal, ltUpDiagonal,
                                 QSize(196, 65)},
                      ResizeCase{"HorizontalToLeft", ltHorizontal, ltLeft, QSize(65, 196)},
                      ResizeCase{"HorizontalToCustom", ltHorizontal, ltCustom, QSize(196, 10)},
                      ResizeCase{"VerticalToHorizontal", ltVertical, ltHorizontal, QSize(196, 10)},
                      ResizeCase{"VerticalToBottom", ltVertical, ltBottom, QSize(196, 65)},
                      ResizeCase{"VerticalToRight", ltVertical, ltRight, QSize(65, 196)},
                      ResizeCase{"VerticalToDiagonal", ltVertical, ltDownDiagonal, QSize(65, 196)},
                      ResizeCase{"TopToBottom", ltTop, ltBottom, QSize(196, 10)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineTest, DrawsInThePenColourAndIgnoresTheBrush)
{
    TLine line;
    line.resize(50, 10);
    line.SetLine(ltHorizontal);
    QPen pen = line.Pen();
    pen.setColor(Qt::white);
    line.SetPen(pen);
    const QImage white = paintOnce(line);
    EXPECT_EQ(white.pixel(10, 4), qRgb(255, 255, 255));
    line.SetBrush(QBrush(Qt::red));
    // The control already has its settled height of 10, so both pictures have the same size and
    // can be compared whole.
    EXPECT_EQ(paintOnce(line), white);
}

// Counts the paints of a widget on the screen.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false passes the event on to the widget, so counting does not stop the
        // painting.
        return false;
    }
};

TEST(LineTest, ChangingThePenRepaints)
{
    QWidget window;
    window.resize(100, 100);
    auto* line = new TLine(&window);
    line->SetLine(ltTop);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The paints caused by showing the window are handled before the counter is installed;
    // otherwise they could be counted as the effect of SetPen.
    QCoreApplication::processEvents();
    PaintCounter counter;
    line->installEventFilter(&counter);
    QPen pen = line->Pen();
    pen.setColor(Qt::red);
    line->SetPen(pen);
    QCoreApplication::processEvents();
    // Qt may merge or repeat paint events, so the test asks for at least one and not for an exact
    // number.
    EXPECT_GE(counter.paints, 1);
    EXPECT_EQ(line->grab().toImage().pixel(10, 0), qRgb(255, 0, 0));
}

} // namespace
