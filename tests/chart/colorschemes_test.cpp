#include "canvas.h"
#include "chartfont.h"
#include "chartlayout.h"
#include "chartmath.h"
#include "colorschemefile.h"
#include "errors.h"
#include "plotvixgraph.h"
#include "test_colours.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPalette>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString fixtures = QStringLiteral(TROMBLO_FIXTURES "/chart/");

using namespace PaletteRgb;

ColorSchemeFile schemes(const QString& path)
{
    ColorSchemeFile file;
    file.setFileName(path);
    file.refresh();
    return file;
}

void writeFile(const QString& path, const QByteArray& content)
{
    // WriteOnly empties an existing file first. The destructor closes the file, so the content is
    // on disk when the helper returns.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

TEST(ColorSchemeFile, DefaultsNameEveryRole)
{
    const char* const expected[] = {"clWhite", "clWhite", "clBlack",  "clLime",  "clBlue",
                                    "clRed",   "clGreen", "clMaroon", "clOlive", "clSilver",
                                    "clTeal",  "clBlack", "clAqua"};
    for (int index = -2; index <= 10; ++index)
        EXPECT_EQ(ColorSchemeFile::defaultColorName(index), QLatin1String(expected[index + 2]))
            << index;
    EXPECT_EQ(ColorSchemeFile::defaultColorName(11), QStringLiteral("$00888888"));
    EXPECT_EQ(ColorSchemeFile::defaultColorName(100), QStringLiteral("$00888888"));
    EXPECT_TRUE(ColorSchemeFile::defaultColorName(-3).isEmpty());
}

TEST(ColorSchemeFile, IsLookedUpInTheProgramsFolder)
{
    ColorSchemeFile file;
    EXPECT_EQ(file.fileName(), QStringLiteral("MERIDAN.INI"));
    EXPECT_EQ(file.filePath(), QCoreApplication::applicationDirPath() + "/MERIDAN.INI");
}

TEST(ColorSchemeFile, WithoutAFileEveryIndexHasItsDefaultColour)
{
    const ColorSchemeFile file = schemes(fixtures + "missing.ini");
    EXPECT_EQ(file.schemeColor(1, -2), clWhite);
    EXPECT_EQ(file.schemeColor(1, -1), clWhite);
    EXPECT_EQ(file.schemeColor(1, 0), clBlack);
    EXPECT_EQ(file.schemeColor(1, 1), clLime);
    EXPECT_EQ(file.schemeColor(1, 2), clBlue);
    EXPECT_EQ(file.schemeColor(1, 3), clRed);
    EXPECT_EQ(file.schemeColor(1, 9), clBlack);
    EXPECT_EQ(file.schemeColor(1, 11), TColor(0x888888));
    EXPECT_EQ(file.schemeColor(7, 100), TColor(0x888888));
}

TEST(ColorSchemeFile, ASchemeOnlyChangesWhatItNames)
{
    const ColorSchemeFile file = schemes(fixtures + "scheme2.ini");
    EXPECT_EQ(file.schemeColor(2, 1), clRed);
    EXPECT_EQ(file.schemeColor(2, 2), clBlue);
    EXPECT_EQ(file.schemeColor(1, 1), clLime);
}

TEST(ColorSchemeFile, ReadsNamesInAnyCaseAndNumbers)
{
    const ColorSchemeFile file = schemes(fixtures + "names.ini");
    EXPECT_EQ(file.schemeColor(1, 1), clRed);  // "clred" under [scheme1]
    EXPECT_EQ(file.schemeColor(1, 2), clRed);  // 255
    EXPECT_EQ(file.schemeColor(1, 3), clBlue); // $FF0000
    EXPECT_EQ(file.schemeColor(1, -1), clYellow);
    EXPECT_EQ(file.schemeColor(1, 4), clBtnFace); // resolved from the palette when drawn
}

TEST(ColorSchemeFile, ReadsAFileWithAByteOrderMark)
{
    EXPECT_EQ(schemes(fixtures + "bom.ini").schemeColor(1, 1), clRed);
}

TEST(ColorSchemeFile, ABadColourTextIsAConversionErrorAtEveryUse)
{
    const ColorSchemeFile file = schemes(fixtures + "bad.ini");
    for (int use = 1; use <= 2; ++use) {
        try {
            file.schemeColor(1, 2);
            FAIL() << "no error at use " << use;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("'clPink' n'est pas une valeur entière correcte"));
        }
    }
}

TEST(ColorSchemeFile, RefreshReadsTheFileAgainOnlyWhenItChanged)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("MERIDAN.INI"));
    ColorSchemeFile file;
    file.setFileName(path);
    file.refresh();
    EXPECT_EQ(file.schemeColor(1, 1), clLime);

    writeFile(path, "[Scheme1]\r\n1=clRed\r\n");
    EXPECT_EQ(file.schemeColor(1, 1), clLime); // until the next drawing looks again
    file.refresh();
    EXPECT_EQ(file.schemeColor(1, 1), clRed);

    writeFile(path, "[Scheme1]\r\n1=clBlue\r\n");
    file.refresh();
    EXPECT_EQ(file.schemeColor(1, 1), clBlue);

    QFile::remove(path);
    file.refresh();
    EXPECT_EQ(file.schemeColor(1, 1), clLime);
}

TEST(ColorSchemeFile, AnEditFarIntoALargeFileIsSeen)
{
    // Sections of other schemes before the one in use push its colour past
    // the first few kilobytes of the file.
    for (const int filler : {4000, 4096, 9000, 70000}) {
        SCOPED_TRACE(filler);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("MERIDAN.INI"));
        QByteArray others("[Scheme9]\r\n");
        while (others.size() < filler)
            others += "2=clBlue\r\n";
        writeFile(path, others + "[Scheme1]\r\n1=clRed\r\n");
        ColorSchemeFile file;
        file.setFileName(path);
        file.refresh();
        EXPECT_EQ(file.schemeColor(1, 1), clRed);

        writeFile(path, others + "[Scheme1]\r\n1=clAqua\r\n");
        file.refresh();
        EXPECT_EQ(file.schemeColor(1, 1), clAqua);
    }
}

// A chart of one bar per series at point 1, for the colours of its pixels.
class ChartColours : public ::testing::Test
{
protected:
    ChartColours()
    {
        graph.resize(300, 200);
        graph.SetShowLegend(false);
        graph.ResizeGraph();
        graph.ClearGraph();
        graph.SetValue(1, 1, 10);
        graph.SetValue(2, 1, 10);
    }
    // A pixel inside the bar of the series at point 1.
    QRgb bar(int series) const
    {
        const GraphData& data = graph.data();
        const ChartLayout layout = ComputeLayout(data);
        const int slot = layout.slotWidth;
        const int barWidth = data.SeriesCount == 1 ? RoundToInt(slot / 1.1L)
                                                   : RoundToInt(slot / (data.SeriesCount + 0.5L));
        const int left = data.PlotLeft + slot - RoundToInt(slot / 2.0L) + (series - 1) * barWidth;
        return graph.picture().pixel(left + 2, layout.baseLineY - layout.divisionHeight / 2);
    }

    TPlotvixGraph graph;
};

TEST_F(ChartColours, TheSchemeNumberSelectsTheSection)
{
    graph.SetIniFileName(fixtures + "scheme2.ini");
    graph.UpdateGraph();
    EXPECT_EQ(bar(1), lime);
    EXPECT_EQ(bar(2), blue);
    graph.SetColorScheme(2);
    // The scheme number changes no value, so drawing again is enough and no update is needed.
    graph.DrawGraph();
    EXPECT_EQ(bar(1), red);
    EXPECT_EQ(bar(2), blue);
}

TEST_F(ChartColours, TextsStandOnWhiteWhateverTheBackground)
{
    graph.SetIniFileName(fixtures + "names.ini");
    graph.resize(300, 400); // divisions higher than a text
    graph.ResizeGraph();
    graph.UpdateGraph();
    const QImage& picture = graph.picture();
    const GraphData& data = graph.data();
    const ChartLayout layout = ComputeLayout(data);
    EXPECT_EQ(picture.pixel(data.PlotLeft + 20, layout.baseLineY - 3), yellow);
    EXPECT_EQ(picture.pixel(1, 1), yellow);
    // The text of the lowest division, "0", on its white box ending 4 pixels
    // left of the axis; the top row of the box holds no glyph.
    ChartFont axisFont(9);
    const int top = layout.baseLineY - RoundToInt(axisFont.height(QStringLiteral("0")) / 2.0L);
    const int width = axisFont.width(QStringLiteral("0"));
    for (int x = data.PlotLeft - 3 - width; x < data.PlotLeft - 3; ++x)
        EXPECT_EQ(picture.pixel(x, top), white) << x;
    EXPECT_EQ(picture.pixel(data.PlotLeft - 4 - width, top), yellow);
    EXPECT_EQ(picture.pixel(data.PlotLeft - 3, top), yellow);
    EXPECT_EQ(picture.pixel(data.PlotLeft - 4, top - 1), yellow);
}

TEST_F(ChartColours, SystemColoursComeFromThePalette)
{
    graph.SetIniFileName(fixtures + "names.ini");
    graph.ClearGraph();
    // Series 4 takes the colour that the scheme file gives as a system colour. The series count
    // becomes 4 although series 1 to 3 are empty, and bar() allows for that in its bar width.
    graph.SetValue(4, 1, 10);
    const QPalette saved = QApplication::palette();
    QPalette palette = saved;
    palette.setColor(QPalette::Window, QColor(10, 20, 30));
    QApplication::setPalette(palette);
    graph.UpdateGraph();
    // Restored before the picture is first looked at in bar(). The colour must therefore have been
    // resolved when the chart was drawn and not when its pixels are painted.
    QApplication::setPalette(saved);
    EXPECT_EQ(bar(4), qRgb(10, 20, 30));
}

TEST_F(ChartColours, ABadColourTextStopsTheDrawing)
{
    graph.SetIniFileName(fixtures + "bad.ini");
    try {
        graph.UpdateGraph();
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("'clPink' n'est pas une valeur entière correcte"));
    }
    // What was drawn before the bad colour stays: series 1, and no series 2.
    EXPECT_EQ(bar(1), lime);
    EXPECT_EQ(bar(2), white);
}

TEST_F(ChartColours, AnEditOfTheFileActsAtTheNextDrawing)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("MERIDAN.INI"));
    graph.SetIniFileName(path);
    // The file does not exist yet, so this first drawing uses the default colour.
    graph.UpdateGraph();
    EXPECT_EQ(bar(1), lime);
    writeFile(path, "[Scheme1]\r\n1=clBlue\r\n");
    // Nothing tells the chart about the new file: the drawing itself has to look at it again.
    graph.DrawGraph();
    EXPECT_EQ(bar(1), blue);
}

TEST_F(ChartColours, AFileReplacedWithTheSameSizeAndAnOldTimeActsAtTheNextDrawing)
{
    // As a copy that keeps its time (cp -p, an archive) replaces the file.
    struct Case
    {
        const char* name;
        qint64 secondsAfterTheFirstFile;
    };
    // Both contents have the same length, clBlue and clAqua being six letters each. Neither the
    // size nor a newer time can then reveal the change.
    const Case cases[] = {{"the same time", 0}, {"a year earlier", -365 * 24 * 3600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("MERIDAN.INI"));
        writeFile(path, "[Scheme1]\r\n1=clBlue\r\n");
        graph.SetIniFileName(path);
        graph.UpdateGraph();
        // Makes sure that the first content was read and used; otherwise the second drawing would
        // prove nothing about a replaced file.
        ASSERT_EQ(bar(1), blue);

        // Read before the file is overwritten, as writing sets a new time.
        const QDateTime first = QFileInfo(path).lastModified();
        writeFile(path, "[Scheme1]\r\n1=clAqua\r\n");
        QFile replaced(path);
        // setFileTime needs an open file, and Append opens it for writing without emptying it.
        ASSERT_TRUE(replaced.open(QIODevice::Append));
        ASSERT_TRUE(replaced.setFileTime(first.addSecs(c.secondsAfterTheFirstFile),
                                         QFileDevice::FileModificationTime));
        replaced.close();
        graph.DrawGraph();
        EXPECT_EQ(bar(1), aqua);
    }
}

} // namespace
