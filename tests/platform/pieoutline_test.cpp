#include "imagerasterizer.h"
#include "pieoutline.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

// A pie drawn in a picture, its walk leaping over the stretches of its arc
// beyond it, has the pixels of the same pie whose outline was walked pixel by
// pixel, none moved, and drawn as a polygon.

namespace {

constexpr int side = 60;
const QRgb white = qRgb(255, 255, 255);
const QRgb red = qRgb(255, 0, 0);
const QRgb lime = qRgb(0, 255, 0);

struct PieCase
{
    QPoint corner;
    QPoint opposite;
    QPoint start;
    QPoint end;
    TRasterPen pen;
};

QImage Picture()
{
    QImage picture(side, side, QImage::Format_RGB32);
    picture.fill(white);
    return picture;
}

QImage DrawnAsPie(const PieCase& pie)
{
    QImage picture = Picture();
    TImageRasterizer(picture).pie(pie.corner.x(), pie.corner.y(), pie.opposite.x(),
                                  pie.opposite.y(), pie.start, pie.end, pie.pen, lime);
    return picture;
}

QImage DrawnFromTheWholeOutline(const PieCase& pie)
{
    const qint64 left = std::min(pie.corner.x(), pie.opposite.x());
    const qint64 top = std::min(pie.corner.y(), pie.opposite.y());
    const qint64 right = std::max(pie.corner.x(), pie.opposite.x());
    const qint64 bottom = std::max(pie.corner.y(), pie.opposite.y());
    const TPieOutline outline =
        PieOutline(left, top, right, bottom, {pie.start.x(), pie.start.y()},
                   {pie.end.x(), pie.end.y()}, {left - 1, top - 1, right, bottom});
    QVector<QPoint> corners;
    for (const TRasterPoint& corner : outline.corners)
        corners.append(QPoint(int(corner.x), int(corner.y)));
    QImage picture = Picture();
    if (corners.size() >= 2)
        TImageRasterizer(picture).polygon(corners, pie.pen, lime);
    return picture;
}

// A box whose ellipse passes through the picture at a random angle, some
// near 45 degrees, and rays toward random points, some through the picture.
PieCase RandomPie(std::mt19937_64& random, qint64 largest)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto sideOf = [&] { return 2 + qint64(std::exp2(unit(random) * std::log2(largest))); };
    const qint64 width = sideOf();
    const qint64 height = random() % 3 == 0 ? width + qint64(random() % 5) : sideOf();
    const double angle = random() % 3 == 0
                             ? M_PI / 4 * (1 + 2 * (random() % 4)) + (unit(random) - 0.5) * 0.01
                             : unit(random) * 2 * M_PI;
    const double through = unit(random) * side;
    const double across = unit(random) * side;
    const qint64 left = qint64(through - width / 2.0 - width / 2.0 * std::cos(angle));
    const qint64 top = qint64(across - height / 2.0 + height / 2.0 * std::sin(angle));
    const auto toward = [&] {
        if (random() % 2 == 0)
            return QPoint(int(random() % side), int(random() % side));
        const double ray = unit(random) * 2 * M_PI;
        return QPoint(int(left + width / 2 + 1e6 * std::cos(ray)),
                      int(top + height / 2 - 1e6 * std::sin(ray)));
    };
    PieCase pie{QPoint(int(left), int(top)),
                QPoint(int(left + width), int(top + height)),
                toward(),
                toward(),
                {}};
    pie.pen.width = 1 + int(random() % 3);
    pie.pen.color = red;
    if (random() % 4 == 0) {
        pie.pen.width = 1;
        pie.pen.gaps = lime;
    }
    return pie;
}

void ExpectSamePictures(std::mt19937_64& random, qint64 largest, int pies)
{
    for (int i = 0; i < pies; ++i) {
        const PieCase pie = RandomPie(random, largest);
        ASSERT_EQ(DrawnAsPie(pie), DrawnFromTheWholeOutline(pie))
            << "box (" << pie.corner.x() << ", " << pie.corner.y() << ") to (" << pie.opposite.x()
            << ", " << pie.opposite.y() << "), rays toward (" << pie.start.x() << ", "
            << pie.start.y() << ") and (" << pie.end.x() << ", " << pie.end.y() << "), pen "
            << pie.pen.width << (pie.pen.gaps ? " dotted" : "");
    }
}

// A pie of a tall box, cut by a thin wedge: its arc, beyond the picture's
// top and bottom, is moved onto them, where the corner it comes down the
// picture's side from is given twice.
TEST(PieOutlineTest, ATallPieLeavingThePictureAtTopAndBottomIsFilled)
{
    PieCase pie{{20, -11749}, {40, 74464}, {34, 28}, {58, 53}, {}};
    pie.pen.color = red;
    pie.pen.gaps = lime;
    EXPECT_EQ(DrawnAsPie(pie).pixel(28, 30), lime);
    EXPECT_EQ(DrawnAsPie(pie), DrawnFromTheWholeOutline(pie));
}

TEST(PieOutlineTest, SmallPiesReachingOutAreDrawnAsTheirWholeOutline)
{
    std::mt19937_64 random(1);
    ExpectSamePictures(random, 400, 1500);
}

TEST(PieOutlineTest, LargePiesCrossingThePictureAreDrawnAsTheirWholeOutline)
{
    std::mt19937_64 random(2);
    ExpectSamePictures(random, qint64(1) << 17, 200);
}

} // namespace
