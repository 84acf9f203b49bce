#include "canvas.h"

#include "fonts.h"
#include "test_colours.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

using namespace PaletteRgb;

class TCanvasTest : public ::testing::Test
{
protected:
    TCanvasTest() : image(60, 60, QImage::Format_RGB32)
    {
        image.fill(Qt::white);
        canvas.Begin(&image);
        canvas.SetPenColor(clBlack);
        canvas.SetBrushColor(clRed);
    }
    // Call this only after the last drawing call of a test: the first use ends the painting, and
    // later uses just end it again before reading.
    QRgb at(int x, int y)
    {
        canvas.End(); // the pixels are final once painting ends
        return image.pixel(x, y);
    }

    // Declared before the canvas, so that it is still alive when the canvas painting on it is
    // destroyed.
    QImage image;
    TCanvas canvas;
};

TEST_F(TCanvasTest, ALineLeavesOutItsEndPoint)
{
    canvas.MoveTo(1, 1);
    canvas.LineTo(10, 1);
    canvas.LineTo(10, 8);
    EXPECT_EQ(at(1, 1), black);
    EXPECT_EQ(at(9, 1), black);
    EXPECT_EQ(at(10, 1), black); // drawn by the second line, which starts there
    EXPECT_EQ(at(10, 7), black);
    EXPECT_EQ(at(10, 8), white);
    EXPECT_EQ(canvas.PenPos(), QPoint(10, 8));
}

// A width of 3 at y = 10 covers rows 9 to 11, one on each side of the line's own row.
TEST_F(TCanvasTest, AThickLineCoversItsWidth)
{
    canvas.SetPenWidth(3);
    canvas.MoveTo(5, 10);
    canvas.LineTo(40, 10);
    EXPECT_EQ(at(20, 9), black);
    EXPECT_EQ(at(20, 10), black);
    EXPECT_EQ(at(20, 11), black);
    EXPECT_EQ(at(20, 12), white);
    EXPECT_EQ(at(20, 8), white);
}

TEST_F(TCanvasTest, AThickLineIsCentredOnItsPixels)
{
    canvas.SetPenWidth(3);
    canvas.MoveTo(30, 20);
    canvas.LineTo(30, 50);
    EXPECT_EQ(at(28, 35), white);
    EXPECT_EQ(at(29, 35), black);
    EXPECT_EQ(at(30, 35), black);
    EXPECT_EQ(at(31, 35), black);
    EXPECT_EQ(at(32, 35), white);
}

// The corners (12, 8) and (2, 2) are put in order and the larger ones left out: columns 2 to 11
// and rows 2 to 7 are covered. The black outline takes the outermost of these, which leaves red in
// columns 3 to 10 and rows 3 to 6.
TEST_F(TCanvasTest, ARectangleCoversUpToItsSecondCornerLessOneWithTheOutlineInside)
{
    canvas.Rectangle(12, 8, 2, 2); // corners in any order
    EXPECT_EQ(at(2, 2), black);
    EXPECT_EQ(at(11, 7), black);
    EXPECT_EQ(at(11, 4), black);
    EXPECT_EQ(at(3, 3), red);
    EXPECT_EQ(at(10, 6), red);
    EXPECT_EQ(at(12, 4), white);
    EXPECT_EQ(at(5, 8), white);
    EXPECT_EQ(at(1, 1), white);
}

// With no height or no width there is no outline either, not even a line along the side that has a
// length.
TEST_F(TCanvasTest, AnEmptyRectangleDrawsNothing)
{
    canvas.Rectangle(5, 5, 20, 5);
    canvas.Rectangle(5, 5, 5, 20);
    EXPECT_EQ(at(5, 5), white);
    EXPECT_EQ(at(10, 5), white);
}

TEST_F(TCanvasTest, TextStandsOnABoxOfTheBrushColour)
{
    canvas.SetFontName(QStringLiteral("Arial"));
    canvas.SetFontSize(9);
    canvas.SetFontColor(clBlue);
    const int width = canvas.TextWidth(QStringLiteral("I"));
    const int height = canvas.TextHeight(QStringLiteral("I"));
    canvas.TextOut(10, 20, QStringLiteral("I"));
    canvas.End();
    int bluePixels = 0;
    for (int y = 20; y < 20 + height; ++y) {
        for (int x = 10; x < 10 + width; ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Only the two pure colours may appear in the box, so smoothed glyph edges, which
            // would blend them, fail here.
            EXPECT_TRUE(pixel == red || pixel == blue) << x << "," << y;
            bluePixels += pixel == blue;
        }
    }
    EXPECT_GT(bluePixels, height / 2); // the stem of the I, in the font colour
    EXPECT_EQ(image.pixel(10 + width, 20), white);
    EXPECT_EQ(image.pixel(10, 20 + height), white);
    EXPECT_EQ(image.pixel(9, 20), white);
}

// The canvas keeps the glyphs of the texts it draws; they must land where
// Qt's own drawing of the text puts them, at the first drawing and after.
TEST(TCanvas, TextHasThePixelsOfQtsOwnDrawing)
{
    const QString texts[] = {
        QStringLiteral("DUPONT Jean"),
        QStringLiteral("01/12"),
        QStringLiteral("3,125"),
        QStringLiteral("Étiquette à côté, œuf"),
        QStringLiteral("e\u0301 combined"),
        QStringLiteral("tab\there"),
        QStringLiteral("line\nbreak"),
        QStringLiteral("\u05E9\u05DC\u05D5\u05DD 12"), // right to left
        QStringLiteral("\u4E2D\u6587 and \u2603"),     // from another font
        QStringLiteral(" "),
    };
    // Also partly off each side of the picture, where the pixels are cut off.
    const QPoint places[] = {QPoint(3, 5), QPoint(-7, -6), QPoint(262, 31)};
    for (const int points : {8, 16}) {
        QFont font = MakePointFont(QStringLiteral("Arial"), points, 96);
        // The images are compared for exact equality, and hinting changes the shapes of glyphs, so
        // the reference font has to state it.
        font.setHintingPreference(QFont::PreferFullHinting);
        const QFontMetrics metrics(font);
        for (const QString& text : texts) {
            // In a 300 by 40 picture, the place (262, 31) leaves 38 columns and 9 rows for the
            // text, while (-7, -6) cuts off its first 7 columns and 6 rows.
            for (const QPoint at : places) {
                QImage expected(300, 40, QImage::Format_RGB32);
                expected.fill(Qt::white);
                QPainter painter(&expected);
                painter.fillRect(
                    QRect(at.x(), at.y(), metrics.horizontalAdvance(text), metrics.height()),
                    Qt::red);
                painter.setFont(font);
                painter.setPen(Qt::blue);
                // drawText takes the baseline and TextOut the top of the text, hence the added
                // ascent.
                painter.drawText(at.x(), at.y() + metrics.ascent(), text);
                painter.end();

                QImage image(300, 40, QImage::Format_RGB32);
                // One canvas serves both drawings, so the second can use what the first one kept.
                // Its brush and font are set before Begin and must hold once painting starts.
                TCanvas canvas;
                canvas.SetBrushColor(clRed);
                canvas.SetFontName(QStringLiteral("Arial"));
                canvas.SetFontSize(points);
                canvas.SetFontColor(clBlue);
                for (int drawing = 1; drawing <= 2; ++drawing) {
                    // Cleared for each drawing, or the second would pass on the pixels left by the
                    // first.
                    image.fill(Qt::white);
                    canvas.Begin(&image);
                    canvas.TextOut(at.x(), at.y(), text);
                    canvas.End();
                    EXPECT_EQ(image, expected)
                        << text.toStdString() << ", " << points << " points at " << at.x() << ", "
                        << at.y() << ", drawing " << drawing;
                }
            }
        }
    }
}

TEST_F(TCanvasTest, FontSizesArePointsAtTheSurfaceResolution)
{
    canvas.SetFontName(QStringLiteral("Arial"));
    canvas.SetFontSize(12); // 16 pixels at 96 dpi
    const int screenHeight = canvas.TextHeight(QStringLiteral("Mg"));
    canvas.End();

    QImage fine(10, 10, QImage::Format_RGB32);
    // Twice the dots per metre makes 192 dpi from a new image's 96, so 12 points grow from 12 * 96
    // / 72 = 16 pixels to 32.
    fine.setDotsPerMeterX(fine.dotsPerMeterX() * 2);
    fine.setDotsPerMeterY(fine.dotsPerMeterY() * 2);
    canvas.Begin(&fine);
    EXPECT_EQ(canvas.Resolution(), 192);
    const int fineHeight = canvas.TextHeight(QStringLiteral("Mg"));
    canvas.End();

    EXPECT_GE(screenHeight, 16);
    EXPECT_LE(screenHeight, 20);
    // Text heights are whole pixels at either resolution, so the finer one need not be exactly
    // double.
    EXPECT_NEAR(fineHeight, 2 * screenHeight, 2);
}

// Measures between the changes, so that a font kept from an earlier measure would show up as an
// unchanged size.
TEST_F(TCanvasTest, EachChangeOfFontActsAtTheNextMeasure)
{
    const QString text = QStringLiteral("iiii");
    canvas.SetFontName(QStringLiteral("Arial"));
    canvas.SetFontSize(9);
    const int arialWidth = canvas.TextWidth(text);
    const int arialHeight = canvas.TextHeight(text);

    canvas.SetFontSize(18);
    EXPECT_GT(canvas.TextWidth(text), arialWidth);
    EXPECT_GT(canvas.TextHeight(text), arialHeight);

    canvas.SetFontName(QStringLiteral("Courier New")); // every character as wide as an M
    canvas.SetFontSize(9);
    EXPECT_GT(canvas.TextWidth(text), arialWidth);

    // Only the name changes here, as the size is already back to 9; the very first measures must
    // return.
    canvas.SetFontName(QStringLiteral("Arial"));
    EXPECT_EQ(canvas.TextWidth(text), arialWidth);
    EXPECT_EQ(canvas.TextHeight(text), arialHeight);
}

TEST_F(TCanvasTest, ADottedPenFillsItsGapsWithTheBrushColour)
{
    canvas.SetPenStyle(TPenStyle::Dot);
    canvas.MoveTo(0, 30);
    canvas.LineTo(40, 30);
    canvas.End();
    int blackPixels = 0;
    int redPixels = 0;
    for (int x = 0; x < 40; ++x) {
        blackPixels += image.pixel(x, 30) == black;
        redPixels += image.pixel(x, 30) == red;
    }
    // The sum shows that no pixel of the line was left white; the two lower bounds then ask for a
    // real mix without fixing the dot pattern.
    EXPECT_EQ(blackPixels + redPixels, 40);
    EXPECT_GE(blackPixels, 10);
    EXPECT_GE(redPixels, 10);
    EXPECT_EQ(image.pixel(40, 30), white);
}

// The canvas draws dotted lines along an axis itself; they must keep the
// pixels of Qt's dotted pen, in each direction, at any length, cut by the
// edges of the image.
TEST_F(TCanvasTest, APolygonIsFilledAndOutlined)
{
    canvas.SetBrushColor(clWhite);
    canvas.SetPenColor(clBlue);
    // A diamond reaching 3 pixels from (30, 30). Its outline includes all four corners, unlike a
    // single line, which leaves out its end, and goes no further: columns 26 and 34 stay white.
    canvas.Polygon({QPoint(30, 27), QPoint(33, 30), QPoint(30, 33), QPoint(27, 30)});
    EXPECT_EQ(at(27, 30), blue);
    EXPECT_EQ(at(33, 30), blue);
    EXPECT_EQ(at(30, 27), blue);
    EXPECT_EQ(at(30, 33), blue);
    EXPECT_EQ(at(30, 30), white);
    EXPECT_EQ(at(26, 30), white);
    EXPECT_EQ(at(34, 30), white);
}

// The box covers pixels 10 to 50 both ways, so its centre is (30, 30), and each of the last two
// points gives the direction of a ray from there.
TEST_F(TCanvasTest, APieIsCutCounterClockwiseFromTheFirstRayToTheSecond)
{
    // From twelve o'clock to nine o'clock: the top-left quarter.
    canvas.Pie(10, 10, 51, 51, 30, 10, 10, 30);
    EXPECT_EQ(at(20, 20), red);
    EXPECT_EQ(at(40, 20), white);
    EXPECT_EQ(at(20, 40), white);
    EXPECT_EQ(at(40, 40), white);
}

TEST_F(TCanvasTest, APieBetweenTwoPointsOfOneRayIsTheWholeEllipse)
{
    // (30, 10) and (30, 0) both lie straight above the centre; only their direction counts, not
    // their distance.
    canvas.Pie(10, 10, 51, 51, 30, 10, 30, 0);
    EXPECT_EQ(at(20, 20), red);
    EXPECT_EQ(at(40, 20), red);
    EXPECT_EQ(at(20, 40), red);
    EXPECT_EQ(at(40, 40), red);
    EXPECT_EQ(at(51, 30), white);
    // Inside the box but outside the ellipse: about 25 pixels from the centre, against a radius of
    // about 20.
    EXPECT_EQ(at(12, 12), white);
}

TEST_F(TCanvasTest, ThePenBrushAndFontOutliveThePainting)
{
    canvas.SetPenColor(clLime);
    canvas.SetPenWidth(2);
    canvas.SetFontSize(16);
    canvas.End();
    canvas.Begin(&image);
    EXPECT_EQ(canvas.PenColor(), clLime);
    EXPECT_EQ(canvas.PenWidth(), 2);
    EXPECT_EQ(canvas.BrushColor(), clRed);
    EXPECT_EQ(canvas.FontSize(), 16);
}

// Begin reports failure for an image without pixels, and the drawing calls that follow must then
// do nothing harmful.
TEST(TCanvas, AnEmptySurfaceIsNotPaintedButTextIsMeasured)
{
    QImage empty;
    TCanvas canvas;
    EXPECT_FALSE(canvas.Begin(&empty));
    EXPECT_FALSE(canvas.IsActive());
    canvas.MoveTo(0, 0);
    canvas.LineTo(10, 10);
    canvas.Rectangle(0, 0, 5, 5);
    canvas.TextOut(0, 0, QStringLiteral("Mg"));
    canvas.SetFontName(QStringLiteral("Arial"));
    canvas.SetFontSize(12);
    EXPECT_GE(canvas.TextHeight(QStringLiteral("Mg")), 16);
    // MoveTo and LineTo track the pen position even with nothing to paint on, and the rectangle
    // and the text leave it alone.
    EXPECT_EQ(canvas.PenPos(), QPoint(10, 10));
}

} // namespace
