// Draws Tromblo's images: the window icon, the eight toolbar images and the
// picture of the about box. Run once when an image changes, and commit the PNGs:
//
//   g++ -std=c++17 -fPIC resources/generator/draw_images.cpp
//       $(pkg-config --cflags --libs Qt6Gui) -o /tmp/draw_images
//   QT_QPA_PLATFORM=offscreen /tmp/draw_images resources
//
// The toolbar images are drawn on the 16-pixel grid itself, one pixel at a
// time where it matters, so that they stay sharp at their real size.

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <map>
#include <vector>

namespace {

const QColor outline(64, 64, 64);
const QColor paper(255, 255, 255);
const QColor paperShade(214, 214, 214);
const QColor textLine(150, 150, 150);
const QColor bloodRed(200, 24, 36);
const QColor bloodLight(240, 96, 96);
const QColor chartLime(0, 200, 0);
const QColor chartBlue(0, 0, 230);
const QColor chartRed(230, 0, 0);
const QColor metal(200, 200, 200);
const QColor metalDark(150, 150, 150);
const QColor helpBlue(30, 90, 200);
const QColor deepBlue(16, 46, 110);

// A pixel-exact rectangle: outline on its edge pixels, filled inside.
void box(QPainter& p, int x, int y, int w, int h, const QColor& fill, const QColor& edge = outline)
{
    p.fillRect(x, y, w, h, edge);
    p.fillRect(x + 1, y + 1, w - 2, h - 2, fill);
}

void hline(QPainter& p, int x1, int x2, int y, const QColor& c)
{
    p.fillRect(x1, y, x2 - x1 + 1, 1, c);
}

void vline(QPainter& p, int x, int y1, int y2, const QColor& c)
{
    p.fillRect(x, y1, 1, y2 - y1 + 1, c);
}

void dot(QPainter& p, int x, int y, const QColor& c)
{
    p.fillRect(x, y, 1, 1, c);
}

// Pixel art: one string per row, one character per pixel; '.' leaves the
// pixel as it is, any other character takes its colour from the key.
void pixels(QPainter& p, int x, int y, std::initializer_list<const char*> rows,
            const std::map<char, QColor>& key)
{
    int row = 0;
    for (const char* line : rows) {
        for (int col = 0; line[col] != '\0'; ++col) {
            const auto colour = key.find(line[col]);
            if (colour != key.end())
                dot(p, x + col, y + row, colour->second);
        }
        ++row;
    }
}

// A sheet of paper with its top right corner folded, x..x+w-1, y..y+h-1.
void sheet(QPainter& p, int x, int y, int w, int h)
{
    box(p, x, y, w, h, paper);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    pixels(p, x + w - 4, y,
           {
               "o___", //
               "oo__", //
               "oso_", //
               "oooo", //
           },
           {{'o', outline}, {'s', paperShade}, {'_', Qt::transparent}});
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// A blood drop whose round bottom is centred on (cx, cy) with radius r.
QPainterPath dropPath(qreal cx, qreal cy, qreal r)
{
    QPainterPath path;
    path.moveTo(cx, cy - 2.4 * r);
    path.cubicTo(cx + 0.35 * r, cy - 1.5 * r, cx + r, cy - 0.9 * r, cx + r, cy);
    path.arcTo(QRectF(cx - r, cy - r, 2 * r, 2 * r), 0, -180);
    path.cubicTo(cx - r, cy - 0.9 * r, cx - 0.35 * r, cy - 1.5 * r, cx, cy - 2.4 * r);
    path.closeSubpath();
    return path;
}

void drop(QPainter& p, qreal cx, qreal cy, qreal r)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient fill(QPointF(cx - 0.35 * r, cy - 0.4 * r), 1.6 * r);
    fill.setColorAt(0, bloodLight);
    fill.setColorAt(1, bloodRed.darker(120));
    p.setPen(QPen(bloodRed.darker(170), r > 6 ? r / 8 : 0.8));
    p.setBrush(fill);
    p.drawPath(dropPath(cx, cy, r));
    p.restore();
}

// How many image pixels the toolbar images give each pixel of their 16-pixel
// grid: 1, and 2 to 4 for screens of device pixel ratio 2 to 4 and large
// text, whose painter is scaled so that the same drawing fills them, the
// shapes drawn with paths at the image's own resolution.
int gridScale = 1;

QImage canvas(int size)
{
    QImage image(size * gridScale, size * gridScale, QImage::Format_ARGB32);
    image.setDevicePixelRatio(gridScale);
    image.fill(Qt::transparent);
    return image;
}

// New advice: a blank sheet with a spark at its corner.
QImage drawNew()
{
    QImage image = canvas(16);
    QPainter p(&image);
    sheet(p, 3, 1, 11, 14);
    for (int y : {6, 8, 10, 12})
        hline(p, 5, 11, y, paperShade);
    // A spark at the top left.
    pixels(p, 0, 0,
           {
               "...o...",
               "...y...",
               "..yWy..",
               "oyWWWyo",
               "..yWy..",
               "...y...",
               "...o...",
           },
           {{'o', QColor(200, 130, 0)}, {'y', QColor(245, 180, 0)}, {'W', QColor(255, 245, 150)}});
    return image;
}

// Calculate: a pocket calculator.
QImage drawCalculate()
{
    QImage image = canvas(16);
    QPainter p(&image);
    box(p, 2, 0, 12, 16, metal);
    hline(p, 3, 12, 1, QColor(235, 235, 235));
    box(p, 4, 2, 8, 4, QColor(170, 215, 160));
    // Digits on the display.
    hline(p, 8, 9, 3, QColor(40, 70, 40));
    hline(p, 8, 9, 4, QColor(40, 70, 40));
    dot(p, 10, 3, QColor(40, 70, 40));
    dot(p, 10, 4, QColor(40, 70, 40));
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const bool equals = row == 2 && col == 2;
            p.fillRect(4 + 3 * col, 7 + 3 * row, 2, 2,
                       equals ? QColor(210, 60, 40) : QColor(90, 90, 90));
        }
    }
    return image;
}

// Two sheets, the copy in front; the front one shows what is copied.
void copiedSheets(QPainter& p)
{
    box(p, 1, 0, 9, 11, paper);
    for (int y : {3, 5, 7})
        hline(p, 3, 7, y, textLine);
    box(p, 5, 4, 10, 12, paper);
}

// Copy the value: the copy shows a blood drop and a line of text.
QImage drawCopyValue()
{
    QImage image = canvas(16);
    QPainter p(&image);
    copiedSheets(p);
    pixels(p, 8, 6,
           {
               "..d..",
               ".drd.",
               ".drd.",
               "drLrd",
               "dLrrd",
               "drrrd",
               ".ddd.",
           },
           {{'d', bloodRed.darker(150)}, {'r', bloodRed}, {'L', bloodLight}});
    hline(p, 7, 12, 14, textLine);
    return image;
}

// Copy the chart: the copy shows the chart's three bars.
QImage drawCopyChart()
{
    QImage image = canvas(16);
    QPainter p(&image);
    copiedSheets(p);
    p.fillRect(7, 10, 2, 4, chartLime);
    p.fillRect(9, 7, 2, 7, chartBlue);
    p.fillRect(11, 9, 2, 5, chartRed);
    hline(p, 6, 13, 14, outline);
    return image;
}

// Print: a printer with a sheet coming out.
QImage drawPrint()
{
    QImage image = canvas(16);
    QPainter p(&image);
    box(p, 4, 0, 8, 7, paper);
    for (int y : {2, 4})
        hline(p, 6, 9, y, textLine);
    box(p, 0, 6, 16, 7, metal);
    hline(p, 1, 14, 7, QColor(230, 230, 230));
    dot(p, 12, 8, QColor(0, 190, 0));
    dot(p, 13, 8, QColor(0, 150, 0));
    hline(p, 3, 12, 10, metalDark);
    box(p, 3, 11, 10, 5, paper);
    hline(p, 5, 10, 13, textLine);
    return image;
}

// Reset the table: a grid of cells with a turning arrow.
QImage drawReset()
{
    QImage image = canvas(16);
    QPainter p(&image);
    box(p, 0, 1, 13, 12, paper);
    hline(p, 1, 11, 2, QColor(190, 210, 240));
    hline(p, 1, 11, 3, QColor(190, 210, 240));
    for (int y : {4, 7, 10})
        hline(p, 1, 11, y, textLine);
    for (int x : {4, 8})
        vline(p, x, 2, 11, textLine);
    // A turning arrow, set off from the grid by a white rim.
    const std::initializer_list<const char*> arrow = {
        ".....a...", //
        "..aaaaa..", //
        ".aaaaaa..", //
        "aaa..a...", //
        "aa.....aa", //
        "aa.....aa", //
        "aa.....aa", //
        "aaa...aaa", //
        ".aaaaaaa.", //
        "..aaaaa..", //
    };
    const int left = 7;
    const int top = 5;
    int row = 0;
    for (const char* line : arrow) {
        for (int col = 0; line[col] != '\0'; ++col) {
            if (line[col] != 'a')
                continue;
            for (const QPoint step : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)}) {
                const QPoint rim = QPoint(left + col, top + row) + step;
                if (image.rect().contains(rim) && qAlpha(image.pixel(rim)) != 0)
                    dot(p, rim.x(), rim.y(), paper);
            }
        }
        ++row;
    }
    pixels(p, left, top, arrow, {{'a', QColor(0, 140, 40)}});
    return image;
}

// Help: a question mark in a blue disc.
QImage drawHelp()
{
    QImage image = canvas(16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient fill(QPointF(6, 5), 10);
    fill.setColorAt(0, helpBlue.lighter(150));
    fill.setColorAt(1, helpBlue);
    p.setPen(QPen(helpBlue.darker(160), 1));
    p.setBrush(fill);
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(13);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, 16, 16.5), Qt::AlignCenter, QStringLiteral("?"));
    return image;
}

// Quit: an open door with an arrow going out.
QImage drawQuit()
{
    QImage image = canvas(16);
    QPainter p(&image);
    const QColor wood(150, 90, 40);
    const QColor woodLight(200, 140, 80);
    box(p, 1, 0, 9, 16, QColor(40, 40, 40));
    // The open door leaf, seen at an angle.
    QPolygon leaf;
    leaf << QPoint(1, 0) << QPoint(6, 2) << QPoint(6, 15) << QPoint(1, 15);
    p.setPen(outline);
    p.setBrush(wood);
    p.drawPolygon(leaf);
    vline(p, 2, 2, 13, woodLight);
    dot(p, 5, 8, QColor(240, 200, 60));
    // The arrow.
    const QColor arrow(210, 30, 30);
    p.fillRect(8, 7, 5, 3, arrow);
    for (int i = 0; i < 4; ++i)
        vline(p, 12 + i, 5 + i, 11 - i, arrow);
    return image;
}

// The window icon: a blood drop over the line of the follow-up chart.
QImage drawIcon(int size)
{
    QImage image = canvas(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size / 64.0;
    QLinearGradient back(0, 0, 0, size);
    back.setColorAt(0, QColor(70, 130, 210));
    back.setColorAt(1, deepBlue);
    p.setPen(QPen(deepBlue.darker(130), 1.5 * s));
    p.setBrush(back);
    p.drawRoundedRect(QRectF(2 * s, 2 * s, 60 * s, 60 * s), 11 * s, 11 * s);
    // The target range and the INR line.
    p.setPen(QPen(QColor(120, 255, 120), 2 * s, Qt::DashLine));
    p.drawLine(QPointF(8 * s, 50 * s), QPointF(56 * s, 50 * s));
    p.setPen(QPen(QColor(255, 120, 120), 2 * s, Qt::DashLine));
    p.drawLine(QPointF(8 * s, 30 * s), QPointF(56 * s, 30 * s));
    drop(p, 32 * s, 36 * s, 12 * s);
    p.setPen(QPen(Qt::white, 3.2 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF line[] = {QPointF(9 * s, 46 * s), QPointF(20 * s, 36 * s),
                            QPointF(30 * s, 43 * s), QPointF(42 * s, 33 * s),
                            QPointF(55 * s, 39 * s)};
    p.drawPolyline(line, 5);
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    for (const QPointF& point : line)
        p.drawEllipse(point, 3.2 * s, 3.2 * s);
    return image;
}

// The about box's picture, 298 x 81 in 24-bit colour. The dialog shows it from
// (4, 4) on, so nothing that matters lies in the first four rows and columns.
QImage drawAbout()
{
    QImage image(298, 81, QImage::Format_RGB888);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient back(0, 0, 298, 0);
    back.setColorAt(0, deepBlue);
    back.setColorAt(1, QColor(60, 120, 200));
    p.fillRect(image.rect(), back);
    // A faint chart behind the words.
    p.setPen(QPen(QColor(255, 255, 255, 40), 2));
    const QPointF trace[] = {QPointF(150, 66), QPointF(180, 50), QPointF(210, 58),
                             QPointF(240, 40), QPointF(270, 48), QPointF(298, 34)};
    p.drawPolyline(trace, 6);
    p.drawImage(QRect(12, 9, 64, 64), drawIcon(64));
    QFont title(QStringLiteral("Liberation Sans"));
    title.setPixelSize(34);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(0, 0, 0, 90));
    p.drawText(QPointF(90, 44), QStringLiteral("Tromblo"));
    p.setPen(Qt::white);
    p.drawText(QPointF(88, 42), QStringLiteral("Tromblo"));
    QFont subtitle(QStringLiteral("Liberation Sans"));
    subtitle.setPixelSize(12);
    p.setFont(subtitle);
    p.setPen(QColor(215, 230, 255));
    p.drawText(QPointF(89, 62), QStringLiteral("Suivi de l'INR sous anticoagulant AVK"));
    p.setPen(QColor(255, 255, 255, 110));
    p.drawLine(QPointF(89, 50), QPointF(286, 50));
    return image;
}

bool save(const QImage& image, const QString& path)
{
    if (image.save(path, "PNG"))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <resources folder>\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    std::vector<std::pair<QString, std::function<QImage()>>> images = {
        {"toolbar/nouveau.png", drawNew},
        {"toolbar/calcul.png", drawCalculate},
        {"toolbar/copier-inr.png", drawCopyValue},
        {"toolbar/copier-graphique.png", drawCopyChart},
        {"toolbar/imprimer.png", drawPrint},
        {"toolbar/initialiser.png", drawReset},
        {"toolbar/aide.png", drawHelp},
        {"toolbar/quitter.png", drawQuit},
        {"about/about.png", drawAbout},
    };
    // The window icon at each size the desktop's icon theme asks for.
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        images.emplace_back(QStringLiteral("icons/tromblo-%1.png").arg(size),
                            [size] { return drawIcon(size); });
    bool ok = true;
    for (const auto& [name, draw] : images)
        ok = save(draw(), folder + QLatin1Char('/') + name) && ok;
    // The toolbar images for finer screens, named as QIcon looks for them.
    for (gridScale = 2; gridScale <= 4; ++gridScale) {
        for (const auto& [name, draw] : images) {
            if (!name.startsWith(QLatin1String("toolbar/")))
                continue;
            QString scaledName = name;
            scaledName.replace(QLatin1String(".png"), QStringLiteral("@%1x.png").arg(gridScale));
            ok = save(draw(), folder + QLatin1Char('/') + scaledName) && ok;
        }
    }
    return ok ? 0 : 1;
}
