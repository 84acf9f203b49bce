// Not built yet: the canvas's pie is one pixel short at the right and bottom of
// a box of even side, and the canvas is being rewritten to rasterize pies
// itself. Add this file to canvas_tests once that rasterizer is in.

#include "canvas.h"

#include <QImage>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

const QRgb white = qRgb(255, 255, 255);

// The first and last columns and rows that a whole pie inks in a white picture.
struct Extent
{
    int left = -1;
    int right = -1;
    int top = -1;
    int bottom = -1;
};

Extent WholePieExtent(int x, int y, int side)
{
    QImage image(x + side + 10, y + side + 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    TCanvas canvas;
    canvas.Begin(&image);
    canvas.SetPenColor(clBlack);
    canvas.SetBrushColor(clRed);
    // Both rays through one point: the whole ellipse.
    canvas.Pie(x, y, x + side, y + side, x + side / 2, y, x + side / 2, y);
    canvas.End();
    Extent extent;
    for (int row = 0; row < image.height(); ++row)
        for (int column = 0; column < image.width(); ++column) {
            if (image.pixel(column, row) == white)
                continue;
            if (extent.left < 0 || column < extent.left)
                extent.left = column;
            extent.right = std::max(extent.right, column);
            if (extent.top < 0)
                extent.top = row;
            extent.bottom = row;
        }
    return extent;
}

TEST(TCanvasPie, CoversEveryPixelOfItsBoxExceptTheRightAndBottomEdges)
{
    struct Case
    {
        int x;
        int y;
        int side;
    };
    // Even and odd sides, as the chart's pie gets from the plot's height.
    const Case cases[] = {{100, 10, 250}, {100, 10, 249}, {5, 7, 10}, {5, 7, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        const Extent extent = WholePieExtent(c.x, c.y, c.side);
        EXPECT_EQ(extent.left, c.x);
        EXPECT_EQ(extent.right, c.x + c.side - 1);
        EXPECT_EQ(extent.top, c.y);
        EXPECT_EQ(extent.bottom, c.y + c.side - 1);
    }
}

} // namespace
