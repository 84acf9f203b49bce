#include "imagerasterizer.h"
#include "polygonstamp.h"

#include <QImage>

#include <gtest/gtest.h>

#include <optional>
#include <random>

namespace {

struct StampCase
{
    const char* name;
    QVector<QPoint> corners; // around (0, 0)
};

QVector<QPoint> Moved(const QVector<QPoint>& corners, QPoint offset)
{
    QVector<QPoint> moved;
    for (const QPoint& corner : corners)
        moved.append(corner + offset);
    return moved;
}

TRasterPen SolidPen(int width, QRgb color)
{
    TRasterPen pen;
    pen.width = width;
    pen.color = color;
    return pen;
}

int DifferingPixels(const QImage& a, const QImage& b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y);
    return differing;
}

// The same polygons drawn on one picture through a stamp and on another
// afresh, each by a rasterizer of its own.
class TwoPictures
{
public:
    TwoPictures(QSize size, TPolygonStamp& stamp)
        : m_stamped(size, QImage::Format_RGB32), m_fresh(size, QImage::Format_RGB32)
    {
        m_stamped.fill(0xff808080);
        m_fresh.fill(0xff808080);
        m_withStamp.emplace(m_stamped, &stamp);
    }
    void Draw(const QVector<QPoint>& corners, QPoint at, const TRasterPen& pen, QRgb brush)
    {
        m_withStamp->polygon(Moved(corners, at), pen, brush);
        TImageRasterizer(m_fresh).polygon(Moved(corners, at), pen, brush);
    }
    int Differing() const { return DifferingPixels(m_stamped, m_fresh); }

private:
    QImage m_stamped;
    QImage m_fresh;
    std::optional<TImageRasterizer> m_withStamp;
};

class PolygonStampTest : public ::testing::TestWithParam<StampCase>
{
};

// The same shape drawn again and again, in changing colours and at places
// that include the picture's edges and beyond, through a stamp kept from one
// picture to the next, sets the pixels that drawing each one afresh sets.
TEST_P(PolygonStampTest, ARepeatedShapeSetsThePixelsOfAFreshDrawing)
{
    const QRgb colours[] = {0xff000080, 0xffffffff, 0xff00ff00, 0xffff0000};
    TPolygonStamp stamp;
    std::mt19937 random(20270101);
    for (int picture = 0; picture < 2; ++picture) {
        TwoPictures pictures(QSize(97, 61), stamp);
        for (int width = 1; width <= 3; ++width) {
            for (int i = 0; i < 40; ++i) {
                const QPoint at(int(random() % 121) - 12, int(random() % 85) - 12);
                const QRgb pen = colours[random() % 4];
                pictures.Draw(GetParam().corners, at, SolidPen(width, pen), colours[random() % 4]);
            }
        }
        ASSERT_EQ(pictures.Differing(), 0) << "picture " << picture;
    }
}

// Shapes that follow one another each draw as they are, not as the one before.
TEST(PolygonStampAlternationTest, EachShapeDrawsItself)
{
    const QVector<QPoint> diamond{{0, -3}, {3, 0}, {0, 3}, {-3, 0}};
    const QVector<QPoint> triangle{{0, -3}, {3, 3}, {-3, 3}};
    TPolygonStamp stamp;
    TwoPictures pictures(QSize(80, 40), stamp);
    for (int i = 0; i < 12; ++i) {
        const QVector<QPoint>& shape = i % 3 == 2 ? triangle : diamond;
        pictures.Draw(shape, QPoint(6 + 6 * i, 10 + 2 * (i % 4)), SolidPen(1 + (i / 6), 0xff0000ff),
                      0xffffffff);
    }
    EXPECT_EQ(pictures.Differing(), 0);
}

// A dotted outline is not a solid one: its gaps take their own colour.
TEST(PolygonStampDottedTest, ARepeatedDottedOutlineKeepsItsGaps)
{
    const QVector<QPoint> square{{0, 0}, {12, 0}, {12, 12}, {0, 12}};
    TRasterPen dotted = SolidPen(1, 0xff000000);
    dotted.gaps = 0xffffff00;
    TPolygonStamp stamp;
    TwoPictures pictures(QSize(90, 30), stamp);
    for (int i = 0; i < 5; ++i) {
        pictures.Draw(square, QPoint(6 + 16 * i, 8), SolidPen(1, 0xff000000), 0xff00ff00);
        pictures.Draw(square, QPoint(6 + 16 * i, 8), dotted, 0xff00ff00);
    }
    EXPECT_EQ(pictures.Differing(), 0);
}

const StampCase stampCases[] = {
    {"diamond_of_3", {{0, -3}, {3, 0}, {0, 3}, {-3, 0}}},
    {"diamond_of_1", {{0, -1}, {1, 0}, {0, 1}, {-1, 0}}},
    {"triangle_pointing_up", {{0, -6}, {6, 6}, {-6, 6}}},
    {"narrow_sliver", {{0, 0}, {1, 9}, {0, 17}}},
    {"concave_arrow", {{0, 0}, {8, 4}, {0, 8}, {3, 4}}},
    {"self_crossing_bow", {{0, 0}, {9, 7}, {9, 0}, {0, 7}}},
    {"flat_line", {{0, 0}, {5, 0}, {9, 0}}},
    {"wider_than_a_stamp", {{0, 0}, {70, 3}, {2, 9}}},
};

INSTANTIATE_TEST_SUITE_P(Shapes, PolygonStampTest, ::testing::ValuesIn(stampCases),
                         [](const ::testing::TestParamInfo<StampCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
