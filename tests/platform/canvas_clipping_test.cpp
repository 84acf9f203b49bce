#include "canvas.h"
#include "test_colours.h"

#include <QImage>
#include <climits>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <vector>

// Shapes reaching out of the picture, up to the ends of the int range: the
// canvas writes the pixels inside the picture, as the whole shape has them,
// and nothing around it.

namespace {

constexpr int side = 60;
constexpr int guard = 64; // bytes of guard on every side of the picture's rows
constexpr uchar guardByte = 0xA5;

using Drawing = std::function<void(TCanvas&, QPoint offset)>;

struct ClippingCase
{
    const char* name;
    Drawing draw;
};

void PrintTo(const ClippingCase& clippingCase, std::ostream* out)
{
    *out << clippingCase.name;
}

void line(TCanvas& canvas, int width, QPoint from, QPoint to)
{
    canvas.SetPenWidth(width);
    canvas.MoveTo(from.x(), from.y());
    canvas.LineTo(to.x(), to.y());
}

// A picture inside a buffer with guard bytes before, after and right of
// every row.
class GuardedPicture
{
public:
    GuardedPicture()
        : m_bytesPerLine(side * 4 + guard),
          m_buffer(std::size_t(guard + m_bytesPerLine * side + guard), guardByte),
          m_image(m_buffer.data() + guard, side, side, m_bytesPerLine, QImage::Format_RGB32)
    {
        for (int y = 0; y < side; ++y)
            std::fill_n(m_image.scanLine(y), side * 4, uchar(0xFF));
    }
    QImage& image() { return m_image; }
    bool guardsIntact() const
    {
        for (std::size_t i = 0; i < m_buffer.size(); ++i) {
            const qsizetype inPicture = qsizetype(i) - guard;
            const bool pixel = inPicture >= 0 && inPicture < m_bytesPerLine * side &&
                               inPicture % m_bytesPerLine < side * 4;
            if (!pixel && m_buffer[i] != guardByte)
                return false;
        }
        return true;
    }

private:
    qsizetype m_bytesPerLine;
    std::vector<uchar> m_buffer;
    QImage m_image;
};

void paint(QImage& image, const Drawing& draw, QPoint offset)
{
    TCanvas canvas;
    ASSERT_TRUE(canvas.Begin(&image));
    canvas.SetPenColor(clRed);
    canvas.SetBrushColor(clLime);
    draw(canvas, offset);
    canvas.End();
}

// Many shapes of every kind drawn over one another, each reaching out of the
// picture or not: the same ones, from the same seed, at every drawing.
void randomShapes(TCanvas& canvas, QPoint offset)
{
    std::mt19937 random(20261216);
    const auto coordinate = [&] { return int(random() % 261) - 100; };
    const auto point = [&] { return offset + QPoint(coordinate(), coordinate()); };
    const TColor colours[] = {clRed, clLime, clBlue, clNavy, clFuchsia};
    // Filled shapes stay small, so that the last ones do not hide the others.
    const auto near = [&](QPoint centre) {
        return centre + QPoint(int(random() % 61) - 30, int(random() % 61) - 30);
    };
    for (int shape = 0; shape < 150; ++shape) {
        canvas.SetPenColor(colours[random() % 5]);
        canvas.SetBrushColor(colours[random() % 5]);
        canvas.SetPenWidth(1 + int(random() % 3));
        canvas.SetPenStyle(TPenStyle::Solid);
        switch (random() % 5) {
        case 0:
            line(canvas, canvas.PenWidth(), point(), point());
            break;
        case 1:
            canvas.SetPenStyle(TPenStyle::Dot);
            line(canvas, 1, point(), point());
            break;
        case 2: {
            const QPoint a = point();
            const QPoint b = near(a);
            canvas.Rectangle(a.x(), a.y(), b.x(), b.y());
            break;
        }
        case 3: {
            // Small diamonds, as the chart marks its values, and any polygon.
            const QPoint centre = point();
            const int size = 1 + int(random() % 20);
            QVector<QPoint> corners = {centre + QPoint(0, -size), centre + QPoint(size, 0),
                                       centre + QPoint(0, size), centre + QPoint(-size, 0)};
            if (random() % 2 != 0) {
                corners.clear();
                for (int k = 3 + int(random() % 5); k > 0; --k)
                    corners.append(near(centre));
            }
            canvas.Polygon(corners);
            break;
        }
        default: {
            const QPoint a = point();
            const QPoint size(1 + int(random() % 40), 1 + int(random() % 40));
            const QPoint start = point();
            const QPoint end = point();
            canvas.Pie(a.x(), a.y(), a.x() + size.x(), a.y() + size.y(), start.x(), start.y(),
                       end.x(), end.y());
        }
        }
    }
}

class CanvasClippingTest : public ::testing::TestWithParam<ClippingCase>
{
};

// Shapes partly out of the picture, on every side: the picture shows what a
// picture four times larger shows of them at the same place.
TEST_P(CanvasClippingTest, APictureShowsItsPartOfAShapeReachingOut)
{
    const QPoint shift(150, 150);
    GuardedPicture picture;
    paint(picture.image(), GetParam().draw, QPoint());
    QImage large(side + 2 * shift.x(), side + 2 * shift.y(), QImage::Format_RGB32);
    large.fill(Qt::white);
    paint(large, GetParam().draw, shift);

    EXPECT_TRUE(picture.guardsIntact());
    EXPECT_EQ(picture.image().copy(), large.copy(QRect(shift, QSize(side, side))));
    EXPECT_NE(picture.image().copy(), large.copy(QRect(QPoint(), QSize(side, side))))
        << "the shape must show in the picture";
}

const ClippingCase reachingOut[] = {
    {"line_w1",
     [](TCanvas& c, QPoint o) { line(c, 1, o + QPoint(-90, -30), o + QPoint(130, 95)); }},
    {"line_w2",
     [](TCanvas& c, QPoint o) { line(c, 2, o + QPoint(75, -80), o + QPoint(-40, 140)); }},
    {"line_w3", [](TCanvas& c, QPoint o) { line(c, 3, o + QPoint(-70, 20), o + QPoint(140, 41)); }},
    {"dotted_line",
     [](TCanvas& c, QPoint o) {
         c.SetPenStyle(TPenStyle::Dot);
         line(c, 1, o + QPoint(-77, 71), o + QPoint(120, -13));
     }},
    {"rectangle_w2",
     [](TCanvas& c, QPoint o) {
         c.SetPenWidth(2);
         c.Rectangle(o.x() - 40, o.y() + 10, o.x() + 30, o.y() + 100);
     }},
    {"polygon_w3",
     [](TCanvas& c, QPoint o) {
         c.SetPenWidth(3);
         c.Polygon(
             {o + QPoint(-50, 30), o + QPoint(30, -70), o + QPoint(110, 40), o + QPoint(20, 130)});
     }},
    {"pie_w1",
     [](TCanvas& c, QPoint o) {
         c.Pie(o.x() - 70, o.y() - 20, o.x() + 50, o.y() + 110, o.x() + 100, o.y() - 5, o.x() - 10,
               o.y() + 150);
     }},
    {"pie_w2",
     [](TCanvas& c, QPoint o) {
         c.SetPenWidth(2);
         c.Pie(o.x() + 10, o.y() - 90, o.x() + 140, o.y() + 40, o.x() - 50, o.y() + 70, o.x() + 100,
               o.y() + 200);
     }},
    // Round boxes of GDI's whole range of coordinates, whose arcs cross the
    // picture near 45 degrees and near twelve o'clock, with the rays'
    // ends in the picture.
    {"pie_of_the_whole_range_near_45_degrees",
     [](TCanvas& c, QPoint o) {
         c.Pie(o.x() - 228752308, o.y() - 39247692, o.x() + 39247692, o.y() + 228752308, o.x() + 40,
               o.y() + 41, o.x() + 10, o.y() + 12);
     }},
    {"dotted_pie_of_the_whole_range_at_twelve_o_clock",
     [](TCanvas& c, QPoint o) {
         c.SetPenStyle(TPenStyle::Dot);
         c.Pie(o.x() - 134217000, o.y() + 17, o.x() + 134217040, o.y() + 268434000, o.x() + 50,
               o.y() - 10, o.x() - 5, o.y() - 30);
     }},
    {"many_random_shapes", randomShapes},
};

INSTANTIATE_TEST_SUITE_P(ReachingOut, CanvasClippingTest, ::testing::ValuesIn(reachingOut),
                         [](const ::testing::TestParamInfo<ClippingCase>& info) {
                             return std::string(info.param.name);
                         });

struct ExtremeCase
{
    const char* name;
    std::function<void(TCanvas&)> draw;
    // A pixel of the picture and the colour the shape gives it.
    QPoint pixel;
    QRgb colour;
};

void PrintTo(const ExtremeCase& extremeCase, std::ostream* out)
{
    *out << extremeCase.name;
}

class CanvasExtremeCoordinatesTest : public ::testing::TestWithParam<ExtremeCase>
{
};

// Shapes from one end of the int range to the other are drawn in their
// picture's part, without writing beside it (nor taking their whole length).
TEST_P(CanvasExtremeCoordinatesTest, OnlyThePictureIsWritten)
{
    GuardedPicture picture;
    const ExtremeCase& extreme = GetParam();
    paint(
        picture.image(), [&](TCanvas& canvas, QPoint) { extreme.draw(canvas); }, QPoint());
    EXPECT_TRUE(picture.guardsIntact());
    EXPECT_EQ(picture.image().pixel(extreme.pixel), extreme.colour);
}

using namespace PaletteRgb;

const ExtremeCase extremes[] = {
    {"row_w1",
     [](TCanvas& c) {
         line(c, 1, {INT_MIN, 10}, {INT_MAX, 10});
     },
     {side - 1, 10},
     red},
    {"row_w3",
     [](TCanvas& c) {
         line(c, 3, {INT_MAX, 10}, {INT_MIN, 10});
     },
     {0, 11},
     red},
    {"diagonal_w1",
     [](TCanvas& c) {
         line(c, 1, {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX});
     },
     {37, 37},
     red},
    {"antidiagonal_w2",
     [](TCanvas& c) {
         line(c, 2, {INT_MAX, INT_MIN + 60}, {INT_MIN + 60, INT_MAX});
     },
     {30, 29},
     red},
    {"column_dotted",
     [](TCanvas& c) {
         c.SetPenStyle(TPenStyle::Dot);
         line(c, 1, {20, INT_MIN}, {20, INT_MAX});
     },
     {20, 0},
     red},
    {"rectangle_w1",
     [](TCanvas& c) { c.Rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX); },
     {side - 1, side - 1},
     lime},
    {"rectangle_w3",
     [](TCanvas& c) {
         c.SetPenWidth(3);
         c.Rectangle(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
     },
     {0, 0},
     lime},
    {"polygon_w2",
     [](TCanvas& c) {
         c.SetPenWidth(2);
         c.Polygon(
             {{INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}});
     },
     {side / 2, side / 2},
     lime},
    {"pie_of_the_largest_box_drawn_in_pixels",
     [](TCanvas& c) { c.Pie(-32700, -32700, 32760, 32760, INT_MAX, 30, 30, INT_MIN); },
     {45, 15},
     lime},
    {"pie_of_a_box_of_four_million_pixels",
     [](TCanvas& c) { c.Pie(-2097100, -2097100, 2097160, 2097160, INT_MAX, 30, 30, INT_MIN); },
     {45, 15},
     lime},
    {"pie_of_a_box_of_the_whole_range_of_gdi",
     [](TCanvas& c) {
         c.Pie(-134217000, -134217000, 134217060, 134217060, INT_MAX, 30, 30, INT_MIN);
     },
     {45, 15},
     lime},
    {"pie_whose_arc_crosses_the_picture_of_a_box_of_the_whole_range_of_gdi",
     [](TCanvas& c) { c.Pie(-268434000, -134217000, 40, 134217040, INT_MAX, 30, 30, INT_MIN); },
     {35, 10},
     lime},
    {"dotted_pie_of_a_round_box_of_a_hundred_million_pixels",
     [](TCanvas& c) {
         c.SetPenStyle(TPenStyle::Dot);
         c.Pie(-99999980, -49999980, 20, 50000020, 39, 39, 39, 0);
     },
     {10, 30},
     lime},
};

// A box beyond GDI's range of coordinates goes to QPainter, which must
// keep to the picture as well.
TEST(CanvasAbsurdPieTest, OnlyThePictureIsWritten)
{
    GuardedPicture picture;
    paint(
        picture.image(),
        [](TCanvas& canvas, QPoint) { canvas.Pie(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 5, 5, 5, 0); },
        QPoint());
    EXPECT_TRUE(picture.guardsIntact());
}

INSTANTIATE_TEST_SUITE_P(Extremes, CanvasExtremeCoordinatesTest, ::testing::ValuesIn(extremes),
                         [](const ::testing::TestParamInfo<ExtremeCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
