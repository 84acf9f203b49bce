#include "canvas.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QTextStream>
#include <gtest/gtest.h>

// Draws the cases that Windows GDI drew for tests/fixtures/gdi (see
// scripts/make_gdi_references.py) on an image canvas and compares the pixels.

namespace {

constexpr int side = 40;

struct GdiCase
{
    std::string name;
    QString operations;
    QStringList reference; // side rows of '.', '#' (pen) and 'o' (brush)
};

void PrintTo(const GdiCase& gdiCase, std::ostream* out)
{
    *out << gdiCase.name;
}

// An unreadable file gives an empty text and no error here: without references.txt each case gets
// no rows and fails the size check in the test.
QString fixture(const QString& name)
{
    QFile file(QStringLiteral(TROMBLO_FIXTURES "/gdi/") + name);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll());
}

std::vector<GdiCase> loadCases()
{
    QHash<QString, QStringList> pictures;
    // Points at the entry being filled and is set again after each insertion, which may move the
    // hash's values. A name given twice keeps adding to one list, so two pictures of 40 rows make
    // 80 and fail the size check.
    QStringList* picture = nullptr;
    for (const QString& line : fixture(QStringLiteral("references.txt")).split(u'\n')) {
        if (line.startsWith(QLatin1String("case ")))
            picture = &pictures[line.mid(5)];
        else if (picture && !line.isEmpty())
            picture->append(line);
    }
    std::vector<GdiCase> cases;
    for (const QString& line : fixture(QStringLiteral("cases.txt")).split(u'\n')) {
        const qsizetype colon = line.indexOf(u':');
        if (line.startsWith(u'#') || colon < 0)
            continue;
        const QString name = line.left(colon);
        cases.push_back({name.toStdString(), line.mid(colon + 1), pictures.value(name)});
    }
    return cases;
}

QVector<int> numbers(const QStringList& words)
{
    QVector<int> values;
    for (qsizetype i = 1; i < words.size(); ++i)
        values.append(words[i].toInt());
    return values;
}

void draw(TCanvas& canvas, const QString& operations)
{
    for (const QString& operation : operations.split(u';')) {
        const QStringList words = operation.split(u' ', Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        const QString& verb = words.first();
        const QVector<int> v = numbers(words);
        if (verb == QLatin1String("pen") || verb == QLatin1String("dotpen") ||
            verb == QLatin1String("dashpen")) {
            canvas.SetPenStyle(verb == QLatin1String("pen")      ? TPenStyle::Solid
                               : verb == QLatin1String("dotpen") ? TPenStyle::Dot
                                                                 : TPenStyle::Dash);
            canvas.SetPenWidth(v[0]);
        } else if (verb == QLatin1String("move")) {
            canvas.MoveTo(v[0], v[1]);
        } else if (verb == QLatin1String("line")) {
            canvas.LineTo(v[0], v[1]);
        } else if (verb == QLatin1String("rect")) {
            canvas.Rectangle(v[0], v[1], v[2], v[3]);
        } else if (verb == QLatin1String("poly")) {
            QVector<QPoint> points;
            for (qsizetype i = 0; i + 1 < v.size(); i += 2)
                points.append(QPoint(v[i], v[i + 1]));
            canvas.Polygon(points);
        } else if (verb == QLatin1String("pie")) {
            canvas.Pie(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
        } else {
            ADD_FAILURE() << "unknown operation " << operation.toStdString();
        }
    }
}

QStringList drawnPicture(const QString& operations)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    TCanvas canvas;
    canvas.Begin(&image);
    canvas.SetPenColor(clRed);
    canvas.SetBrushColor(clLime);
    draw(canvas, operations);
    canvas.End();
    QStringList rows;
    for (int y = 0; y < side; ++y) {
        QString row;
        for (int x = 0; x < side; ++x) {
            // Format_RGB32 pixels read back with an alpha of 0xFF; the mask turns 0xFFFF0000 into
            // 0xFF0000. A blended colour becomes '?', which matches no reference character.
            const QRgb pixel = image.pixel(x, y) & 0xFFFFFF;
            row += pixel == 0xFFFFFF   ? u'.'
                   : pixel == 0xFF0000 ? u'#'
                   : pixel == 0x00FF00 ? u'o'
                                       : u'?';
        }
        rows.append(row);
    }
    return rows;
}

class GdiReferenceTest : public ::testing::TestWithParam<GdiCase>
{
};

TEST_P(GdiReferenceTest, DrawsAsGdi)
{
    const GdiCase& gdiCase = GetParam();
    ASSERT_EQ(gdiCase.reference.size(), side) << "no reference picture";
    const QStringList drawn = drawnPicture(gdiCase.operations);
    // Shows the pixels that differ as the letter GDI drew, capitalised
    // where the canvas drew and GDI did not.
    QString report;
    int differing = 0;
    for (int y = 0; y < side; ++y) {
        QString row;
        for (int x = 0; x < side; ++x) {
            const QChar expected = gdiCase.reference[y][x];
            const QChar actual = drawn[y][x];
            if (expected == actual) {
                row += u' ';
                continue;
            }
            ++differing;
            // Where GDI left '.' and the canvas drew '#', the map shows X; where GDI drew '#' and
            // the canvas left '.', it shows '#'.
            row += expected == u'.' ? QChar(u'X') : expected;
        }
        report += QStringLiteral("%1 |%2|   %3\n").arg(y, 2).arg(row, drawn[y]);
    }
    EXPECT_EQ(differing, 0) << gdiCase.operations.toStdString()
                            << "\ndiffering pixels (GDI's; X where only the canvas drew), "
                               "then the canvas's picture:\n"
                            << report.toStdString();
}

// The case names become test names, so they may hold only letters, digits and underscores, and
// each must be unique.
INSTANTIATE_TEST_SUITE_P(Cases, GdiReferenceTest, ::testing::ValuesIn(loadCases()),
                         [](const ::testing::TestParamInfo<GdiCase>& info) {
                             return info.param.name;
                         });

} // namespace
