#include "canvas.h"

#include <QCryptographicHash>
#include <QHash>
#include <QImage>
#include <QRect>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

// Windows' own pictures of the line, clipping and rectangle stages of Wine's
// GDI conformance tests (dlls/gdi32/tests/dib.c), known by the SHA-1 of their
// pixels: each stage drawn alone into a 512 x 512 DIB section of 32 bits per
// pixel, rows bottom-up, every byte 0xcc where nothing was drawn. The canvas
// draws the same shapes into an image; the test turns its colours into the
// DIB's pixel values and hashes the rows in the DIB's order.

namespace {

constexpr int side = 512;
constexpr quint32 untouched = 0xcccccccc;

// Colours as a 32-bit DIB holds them, 0x00RRGGBB.
constexpr quint32 dibBlue = 0x000000ff;
constexpr quint32 dibRed = 0x00ff0000;
constexpr quint32 dibGreen = 0x0000ff00;
constexpr quint32 dibBrush = 0x0033aaff;

TColor colorOf(quint32 dibPixel)
{
    // TColor holds red in its low byte.
    return TColor((dibPixel & 0xff) << 16 | (dibPixel & 0xff00) | (dibPixel >> 16 & 0xff));
}

class DibPicture
{
public:
    DibPicture() : m_image(side, side, QImage::Format_RGB32) { m_image.fill(Qt::white); }

    QImage& image() { return m_image; }

    // A canvas colour that stands for another pixel value in the DIB (white
    // stands for untouched pixels, any other colour for itself).
    void stand(TColor drawn, quint32 dibPixel) { m_standing.insert(rgb(drawn), dibPixel); }

    QString sha1() const
    {
        QByteArray bytes;
        bytes.reserve(side * side * 4);
        for (int y = side - 1; y >= 0; --y) {
            for (int x = 0; x < side; ++x) {
                const QRgb drawn = m_image.pixel(x, y) & 0xffffff;
                const quint32 pixel =
                    m_standing.value(drawn, drawn == 0xffffff ? untouched : drawn);
                for (int shift = 0; shift < 32; shift += 8)
                    bytes.append(char(pixel >> shift & 0xff));
            }
        }
        return QString::fromLatin1(
            QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
    }

    static QRgb rgb(TColor color) { return ToQColor(color).rgb() & 0xffffff; }

private:
    QImage m_image;
    QHash<QRgb, quint32> m_standing;
};

// The canvas state that the stages set; shapes are given in the DIB's
// coordinates and drawn moved by `offset`.
struct Pen
{
    TPenStyle style = TPenStyle::Solid;
    quint32 color = dibBlue;
    quint32 brush = dibBrush; // also the gaps of dashes
};

class Drawing
{
public:
    Drawing(TCanvas& canvas, QPoint offset) : m_canvas(canvas), m_offset(offset) {}
    void line(int x1, int y1, int x2, int y2)
    {
        m_canvas.MoveTo(x1 - m_offset.x(), y1 - m_offset.y());
        m_canvas.LineTo(x2 - m_offset.x(), y2 - m_offset.y());
    }
    TCanvas& canvas() { return m_canvas; }

private:
    TCanvas& m_canvas;
    QPoint m_offset;
};

void setPen(TCanvas& canvas, const Pen& pen)
{
    canvas.SetPenStyle(pen.style);
    canvas.SetPenWidth(1);
    canvas.SetPenColor(colorOf(pen.color));
    canvas.SetBrushColor(colorOf(pen.brush));
}

void drawWhole(DibPicture& picture, const Pen& pen, const std::function<void(Drawing&)>& draw)
{
    TCanvas canvas;
    ASSERT_TRUE(canvas.Begin(&picture.image()));
    setPen(canvas, pen);
    Drawing drawing(canvas, {});
    draw(drawing);
    canvas.End();
}

// The stages' clipping region, three rectangles apart: each is drawn as a
// picture of its own, the shapes moved so that the rectangle's corner is the
// picture's, which the canvas clips at its edges.
const QRect clipRegion[] = {QRect(QPoint(10, 10), QPoint(199, 19)),
                            QRect(QPoint(100, 100), QPoint(199, 199)),
                            QRect(QPoint(290, 100), QPoint(299, 199))};

void drawClipped(DibPicture& picture, const Pen& pen, const std::function<void(Drawing&)>& draw)
{
    for (const QRect& clip : clipRegion) {
        QImage part(clip.size(), QImage::Format_RGB32);
        part.fill(Qt::white);
        TCanvas canvas;
        ASSERT_TRUE(canvas.Begin(&part));
        setPen(canvas, pen);
        Drawing drawing(canvas, clip.topLeft());
        draw(drawing);
        canvas.End();
        for (int y = 0; y < part.height(); ++y)
            for (int x = 0; x < part.width(); ++x)
                picture.image().setPixel(clip.x() + x, clip.y() + y, part.pixel(x, y));
    }
}

// A line from (x1, y1) to (x2, y2), or a rectangle's corners.
struct Ends
{
    int x1, y1, x2, y2;
};

const Ends horizontalClips[] = {{120, 120, 140, 120}, {100, 122, 140, 122}, {99, 124, 140, 124},
                                {120, 126, 200, 126}, {120, 128, 201, 128}, {99, 130, 201, 130},
                                {120, 100, 140, 100}, {120, 99, 140, 99},   {120, 199, 140, 199},
                                {120, 200, 140, 200}, {120, 132, 310, 132}, {10, 134, 101, 134},
                                {10, 136, 100, 136},  {199, 138, 220, 138}, {200, 140, 220, 140}};
const Ends verticalClips[] = {{120, 120, 120, 140}, {100, 120, 100, 140}, {99, 120, 99, 140},
                              {199, 120, 199, 140}, {200, 120, 200, 140}, {122, 99, 122, 201},
                              {124, 100, 124, 140}, {126, 99, 126, 140},  {128, 120, 128, 200},
                              {130, 120, 130, 201}, {132, 12, 132, 140},  {134, 90, 134, 101},
                              {136, 90, 136, 100},  {138, 199, 138, 220}, {140, 200, 140, 220}};
const Ends diagonalClips[] = {{90, 110, 310, 120}, {90, 120, 295, 130}, {90, 190, 110, 240},
                              {90, 130, 100, 135}, {90, 132, 101, 137}, {200, 140, 210, 141},
                              {199, 142, 210, 143}};

// The rectangles as (left, top, right, bottom), the right and bottom edges
// outside.
const Ends rectangles[] = {{10, 11, 100, 101}, {250, 100, 350, 10}, {120, 10, 120, 20},
                           {120, 10, 130, 10}, {120, 40, 121, 41},  {130, 50, 132, 52},
                           {140, 60, 143, 63}, {150, 70, 154, 74},  {120, 20, 121, 30},
                           {130, 20, 132, 30}, {140, 20, 143, 30},  {200, 20, 210, 21},
                           {200, 30, 210, 32}, {200, 40, 210, 43}};

void drawRectangles(TCanvas& canvas, int down)
{
    for (const Ends& r : rectangles)
        canvas.Rectangle(r.x1, r.y1 + down, r.x2, r.y2 + down);
}

TEST(CanvasWindowsHash, AnUntouchedPictureHasWindowsHash)
{
    const DibPicture picture;
    EXPECT_EQ(picture.sha1(), QStringLiteral("a3cadd34d95d3d5cc23344f69aab1c2e55935fcf"));
}

TEST(CanvasWindowsHash, HorizontalAndVerticalLinesInEachMixMode)
{
    // Each line in one of the sixteen ways a pen mixes with the pixels: the
    // canvas draws only copies, so each line gets a colour of its own that
    // stands for what the mix makes of the blue pen on 0xcc bytes.
    DibPicture picture;
    TCanvas canvas;
    ASSERT_TRUE(canvas.Begin(&picture.image()));
    for (int mix = 1; mix <= 16; ++mix) {
        // The mix's truth table: bit (2 * pen + pixel) of mix - 1.
        const quint32 table = quint32(mix - 1);
        quint32 result = 0;
        for (int bit = 0; bit < 32; ++bit) {
            const int pen = dibBlue >> bit & 1;
            const int pixel = untouched >> bit & 1;
            result |= (table >> (2 * pen + pixel) & 1) << bit;
        }
        const TColor stand = TColor(0x010000 * mix + 0x0201); // unused elsewhere
        picture.stand(stand, result);
        canvas.SetPenColor(stand);
        canvas.MoveTo(10, mix * 3);
        canvas.LineTo(100, mix * 3);
        canvas.MoveTo(100, 50 + mix * 3);
        canvas.LineTo(10, 50 + mix * 3);
        canvas.MoveTo(120 + mix * 3, 10);
        canvas.LineTo(120 + mix * 3, 100);
        canvas.MoveTo(170 + mix * 3, 100);
        canvas.LineTo(170 + mix * 3, 10);
    }
    canvas.End();
    EXPECT_EQ(picture.sha1(), QStringLiteral("2426172d9e8fec27d9228088f382ef3c93717da9"));
}

TEST(CanvasWindowsHash, LinesInSixteenDirections)
{
    DibPicture picture;
    drawWhole(picture, {}, [](Drawing& drawing) {
        constexpr double pi = 3.14159265358979323846;
        for (int i = 0; i < 16; ++i) {
            const double s = std::sin(pi * i / 8.0);
            const double c = std::cos(pi * i / 8.0);
            drawing.line(int(200.5 + 10 * c), int(200.5 + 10 * s), int(200.5 + 100 * c),
                         int(200.5 + 100 * s));
        }
    });
    EXPECT_EQ(picture.sha1(), QStringLiteral("9e8f27ca952cdba01dbf25d07c34e86a7820c012"));
}

TEST(CanvasWindowsHash, LinesFromOnePointIntoEveryOctant)
{
    DibPicture picture;
    drawWhole(picture, {}, [](Drawing& drawing) {
        const QPoint ends[] = {{200, 150}, {150, 200}, {50, 200}, {0, 150},
                               {0, 50},    {50, 0},    {150, 0},  {200, 50}};
        for (const QPoint& end : ends)
            drawing.line(100, 100, end.x(), end.y());
    });
    EXPECT_EQ(picture.sha1(), QStringLiteral("664fac17803859a4015c6ae29e5538e314d5c827"));
}

struct ClippedStage
{
    const char* name;
    const Ends* lines;
    std::size_t count;
    Pen pen;
    const char* sha1;
};

void PrintTo(const ClippedStage& stage, std::ostream* out)
{
    *out << stage.name;
}

class CanvasWindowsClippedHash : public ::testing::TestWithParam<ClippedStage>
{
};

TEST_P(CanvasWindowsClippedHash, KeepsThePixelsOfTheWholeLines)
{
    const ClippedStage& stage = GetParam();
    DibPicture picture;
    drawClipped(picture, stage.pen, [&](Drawing& drawing) {
        for (std::size_t i = 0; i < stage.count; ++i)
            drawing.line(stage.lines[i].x1, stage.lines[i].y1, stage.lines[i].x2,
                         stage.lines[i].y2);
    });
    EXPECT_EQ(picture.sha1(), QString::fromLatin1(stage.sha1));
}

INSTANTIATE_TEST_SUITE_P(
    Stages, CanvasWindowsClippedHash,
    ::testing::Values(ClippedStage{"solid_horizontal",
                                   horizontalClips,
                                   std::size(horizontalClips),
                                   {},
                                   "fe6cc678fb13a3ead67839481bf22348adc69f52"},
                      ClippedStage{"solid_vertical",
                                   verticalClips,
                                   std::size(verticalClips),
                                   {},
                                   "d51bd330cec510cdccf5394328bd8e5411901e9e"},
                      ClippedStage{"solid_diagonal",
                                   diagonalClips,
                                   std::size(diagonalClips),
                                   {},
                                   "df4aebf98d91f11be560dd232123b3ae327303d7"},
                      // Red dashes, their gaps green.
                      ClippedStage{"opaque_dashed_diagonal",
                                   diagonalClips,
                                   std::size(diagonalClips),
                                   {TPenStyle::Dash, dibRed, dibGreen},
                                   "b2261353decda2712b83538ab434a49ce21f3172"}),
    [](const ::testing::TestParamInfo<ClippedStage>& info) { return info.param.name; });

TEST(CanvasWindowsHash, RectanglesOfEverySmallSizeSolidAndDashed)
{
    // The rectangles with a blue pen, then moved 150 pixels down with a red
    // dashed pen whose gaps are green, all filled with the brush. The canvas
    // fills a dashed pen's gaps with the brush colour: the pixels of the
    // outlines, drawn apart, tell them from the inside.
    DibPicture picture;
    drawWhole(picture, {}, [](Drawing& drawing) { drawRectangles(drawing.canvas(), 0); });
    drawWhole(picture, {TPenStyle::Dash, dibRed, dibBrush},
              [](Drawing& drawing) { drawRectangles(drawing.canvas(), 150); });
    QImage outlines(side, side, QImage::Format_RGB32);
    outlines.fill(Qt::white);
    {
        TCanvas canvas;
        ASSERT_TRUE(canvas.Begin(&outlines));
        setPen(canvas, {TPenStyle::Solid, dibRed, 0xffffff});
        drawRectangles(canvas, 150);
    }
    const QRgb brush = DibPicture::rgb(colorOf(dibBrush));
    const QRgb outline = DibPicture::rgb(colorOf(dibRed));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if ((outlines.pixel(x, y) & 0xffffff) == outline &&
                (picture.image().pixel(x, y) & 0xffffff) == brush)
                picture.image().setPixel(x, y, qRgb(0, 255, 0));
    EXPECT_EQ(picture.sha1(), QStringLiteral("e2a8eef4aeda3a0f6c950075acba38f1f9e0814d"));
}

} // namespace
