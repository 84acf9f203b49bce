#include "imagerasterizer.h"

#include <QImage>

#include <gtest/gtest.h>

#include <random>

// A line cut by the picture's sides is filled row by row from its edges'
// crossings worked out at the first row shown; one wholly inside is walked
// a run of rows at a time. Both must set the pixels of the same line.

namespace {

constexpr int cropWidth = 16;
constexpr int cropHeight = 200;
constexpr int margin = 64;

struct LineCase
{
    const char* name;
    int widths[3]; // the pen widths drawn, 0 for none
    bool dotted;   // some one-pixel lines dotted
    int seed;
};

void PrintTo(const LineCase& lineCase, std::ostream* out)
{
    *out << lineCase.name;
}

struct DrawnLine
{
    QPoint from;
    QPoint to;
    TRasterPen pen;
};

// Lines mostly steep, across or beside a narrow picture's sides and beyond
// its top and bottom, over one another in a few colours.
std::vector<DrawnLine> RandomLines(const LineCase& lineCase)
{
    std::mt19937 random(lineCase.seed);
    const auto within = [&](int low, int high) { return low + int(random() % (high - low + 1)); };
    const QRgb colours[] = {0xffff0000, 0xff00ff00, 0xff0000ff, 0xff000080, 0xffff00ff};
    std::vector<int> widths;
    for (int width : lineCase.widths)
        if (width > 0)
            widths.push_back(width);
    std::vector<DrawnLine> lines;
    for (int i = 0; i < 3000; ++i) {
        const QPoint from(within(-12, cropWidth + 12), within(-40, cropHeight + 40));
        const int dx = within(-14, 14);
        // A few shallow ones among the steep ones.
        const int reach = random() % 8 == 0 ? std::abs(dx) : within(std::abs(dx), 300);
        const int dy = random() % 2 == 0 ? reach : -reach;
        TRasterPen pen;
        pen.width = widths[random() % widths.size()];
        pen.color = colours[random() % 5];
        if (lineCase.dotted && pen.width == 1 && random() % 2 == 0)
            pen.gaps = colours[random() % 5];
        lines.push_back({from, from + QPoint(dx, dy), pen});
    }
    return lines;
}

QImage Drawn(const std::vector<DrawnLine>& lines, QSize size, QPoint offset)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    TImageRasterizer rasterizer(image);
    for (const DrawnLine& line : lines)
        rasterizer.line(line.from + offset, line.to + offset, line.pen);
    return image;
}

class ImageRasterizerLineTest : public ::testing::TestWithParam<LineCase>
{
};

TEST_P(ImageRasterizerLineTest, ACutLineSetsThePixelsOfTheWholeLine)
{
    const std::vector<DrawnLine> lines = RandomLines(GetParam());
    const QImage cut = Drawn(lines, QSize(cropWidth, cropHeight), QPoint());
    const QImage whole = Drawn(lines, QSize(cropWidth + 2 * margin, cropHeight + 2 * margin),
                               QPoint(margin, margin));

    const QImage shown = whole.copy(margin, margin, cropWidth, cropHeight);
    EXPECT_TRUE(cut == shown);
    EXPECT_FALSE(shown == whole.copy(0, 0, cropWidth, cropHeight))
        << "the lines must show in the picture";
}

const LineCase lineCases[] = {
    {"width_2", {2, 0, 0}, false, 20270101},
    {"width_3", {3, 0, 0}, false, 20270102},
    {"widths_2_and_3", {2, 3, 0}, false, 20270103},
    {"all_widths_and_dotted", {1, 2, 3}, true, 20270104},
};

INSTANTIATE_TEST_SUITE_P(Steep, ImageRasterizerLineTest, ::testing::ValuesIn(lineCases),
                         [](const ::testing::TestParamInfo<LineCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace

// A corner given twice makes the same polygon: where the polygon turns the
// other way at it, it is still not convex, and is filled as given once.
TEST(ImageRasterizerPolygonTest, ACornerGivenTwiceIsFilledAsGivenOnce)
{
    const QVector<QPoint> once = {{34, 2},  {34, 10}, {23, 10}, {23, 50},
                                  {20, 50}, {39, 50}, {39, 55}, {30, 58}};
    QVector<QPoint> twice = once;
    twice.insert(3, QPoint(23, 10));
    const auto drawn = [](const QVector<QPoint>& corners) {
        QImage image(60, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        TRasterPen pen;
        pen.color = 0xffff0000;
        TImageRasterizer(image).polygon(corners, pen, 0xff00ff00);
        return image;
    };
    EXPECT_EQ(drawn(once).pixel(28, 30), 0xff00ff00);
    EXPECT_EQ(drawn(twice), drawn(once));
}
