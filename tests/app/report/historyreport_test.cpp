#include "historyreport.h"

#include "advice.h"
#include "colourschemes_fixture.h"
#include "conversions.h"
#include "errors.h"
#include "indications.h"
#include "test_names.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <ostream>

namespace {

const QDate today(2026, 12, 16);
const QString target = QStringLiteral("INR entre 2 et 3");
const QString reminder =
    QStringLiteral("Les conseils de dose de Tromblo ne remplacent jamais l'avis du médecin "
                   "traitant ou du cardiologue");
const QList<std::pair<QString, QString>> figures = {
    {QStringLiteral("Temps passé dans la cible"),
     QStringLiteral("68 % (méthode de Rosendaal, 182 jours mesurés du 16/06/2026 au 16/12/2026)")},
    {QStringLiteral("Temps sous la cible"), QStringLiteral("14 %")}};

// A history of results a week apart, the newest today, newest first, each
// with the advice the program gives for its INR.
QList<InrResult> weeklyResults(int count)
{
    const char* inrs[] = {"2,4", "3,6", "1,8", "2,7", "5,2", "2,1", "2,9"};
    QList<InrResult> results;
    for (int i = 0; i < count; ++i) {
        const QDate sampled = today.addDays(-7 * i);
        const QString inr = QString::fromLatin1(inrs[i % 7]);
        const Advice advice = AdviceFor(StrToFloat(inr), TargetRangeOf(target));
        results << InrResult{
            DateToStr(sampled), inr,    advice.text,
            advice.doseChange,  target, DateToStr(sampled.addDays(advice.daysToNextTest))};
    }
    return results;
}

HistoryReportContent contentWith(QList<InrResult> results)
{
    return {QStringLiteral("Hélène Lefèvre-Dupré"),
            QStringLiteral("Fibrillation auriculaire"),
            target,
            today.addMonths(-6),
            today,
            figures,
            std::move(results),
            today,
            QDate(),
            QString()};
}

// One written report, as the programs that show a PDF see it.
class Pdf
{
public:
    Pdf() : m_file(m_folder.filePath(QStringLiteral("rapport.pdf"))) {}

    const QString& file() const { return m_file; }

    int pageCount() const
    {
        const QString info = run(QStringLiteral("pdfinfo"), {m_file});
        for (const QString& line : info.split(u'\n'))
            if (line.startsWith(QLatin1String("Pages:")))
                return line.mid(6).trimmed().toInt();
        return 0;
    }
    // The text of one page, or of all, with each run of blanks made one space.
    QString text(int page = 0) const
    {
        QStringList arguments{QStringLiteral("-enc"), QStringLiteral("UTF-8")};
        if (page > 0)
            arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
                      << QString::number(page);
        return run(QStringLiteral("pdftotext"), arguments << m_file << QStringLiteral("-"))
            .simplified();
    }
    // A page as pixels, unsmoothed so that the colours stay pure.
    QImage page(int page, int dotsPerInch) const
    {
        const QString base = m_folder.filePath(QStringLiteral("page"));
        run(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(dotsPerInch), QStringLiteral("-f"),
             QString::number(page), QStringLiteral("-l"), QString::number(page),
             QStringLiteral("-aa"), QStringLiteral("no"), QStringLiteral("-aaVector"),
             QStringLiteral("no"), QStringLiteral("-png"), QStringLiteral("-singlefile"), m_file,
             base});
        return QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    }

private:
    static QString run(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
        EXPECT_EQ(process.exitCode(), 0) << program.toStdString();
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    QTemporaryDir m_folder;
    QString m_file;
};

// A word of a page and where it stands, in points from the page's top left corner.
struct Word
{
    QString text;
    QRectF box;
};

QList<Word> wordsOf(const QString& pdf, int page)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                   QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
    EXPECT_TRUE(process.waitForFinished(60000));
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)<)re"));
    QList<Word> words;
    for (auto match = word.globalMatch(html); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        words << Word{found.captured(5),
                      QRectF(QPointF(found.captured(1).toDouble(), found.captured(2).toDouble()),
                             QPointF(found.captured(3).toDouble(), found.captured(4).toDouble()))};
    }
    return words;
}

// Says which words of a page, if any, stand out of the margins (in millimetres).
std::string wordsOutside(const QString& pdf, int page, const QMarginsF& margins)
{
    const qreal point = 72 / 25.4;
    // The sheet is A4; half a point of leeway for the rounding of the boxes.
    const QRectF inside = QRectF(0, 0, 595, 842)
                              .marginsRemoved(margins * point)
                              .marginsAdded(QMarginsF(0.5, 0.5, 0.5, 0.5));
    QString outside;
    for (const auto& [text, box] : wordsOf(pdf, page))
        if (!inside.contains(box))
            outside += QStringLiteral("(%1,%2)-(%3,%4) ")
                           .arg(box.left())
                           .arg(box.top())
                           .arg(box.right())
                           .arg(box.bottom());
    return outside.toStdString();
}

// The box around every pixel that is not white.
QRect inkBox(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                box |= QRect(x, y, 1, 1);
    return box;
}

QRect boxOf(const QImage& image, QRgb color)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == color)
                box |= QRect(x, y, 1, 1);
    return box;
}

int pixelsPerMillimetre(int dotsPerInch, qreal millimetres)
{
    return int(millimetres * dotsPerInch / 25.4);
}

QByteArray contentsOf(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct PageCountCase
{
    int results;
    int pages;
};

void PrintTo(const PageCountCase& c, std::ostream* out)
{
    *out << c.results << " results on " << c.pages << (c.pages == 1 ? " page" : " pages");
}

class ReportPageCount : public ::testing::TestWithParam<PageCountCase>
{
};

TEST_P(ReportPageCount, TakesOnePageForAShortHistoryAndMoreOnlyForTheTable)
{
    const OwnColourSchemes colours;
    Pdf pdf;
    ASSERT_TRUE(HistoryReport(contentWith(weeklyResults(GetParam().results)), colours.file())
                    .writePdf(pdf.file()));
    EXPECT_EQ(pdf.pageCount(), GetParam().pages);
}

INSTANTIATE_TEST_SUITE_P(Histories, ReportPageCount,
                         ::testing::Values(PageCountCase{0, 1}, PageCountCase{8, 1},
                                           PageCountCase{25, 2}, PageCountCase{50, 3},
                                           PageCountCase{110, 5}),
                         [](const ::testing::TestParamInfo<PageCountCase>& info) {
                             return std::to_string(info.param.results) + "ResultsOn" +
                                    std::to_string(info.param.pages) +
                                    (info.param.pages == 1 ? "Page" : "Pages");
                         });

TEST(HistoryReport, TellsTheDoctorWhoseFollowUpItIsAndOverWhichPeriod)
{
    const OwnColourSchemes colours;
    Pdf pdf;
    const QList<InrResult> results = weeklyResults(26);
    ASSERT_TRUE(HistoryReport(contentWith(results), colours.file()).writePdf(pdf.file()));
    const QString text = pdf.text();
    for (const QString& expected :
         {QStringLiteral("Suivi du traitement anticoagulant"),
          QStringLiteral("Hélène Lefèvre-Dupré"), QStringLiteral("Fibrillation auriculaire"),
          QStringLiteral("INR entre 2 et 3"), QStringLiteral("du 16/06/2026 au 16/12/2026"),
          QStringLiteral("Établi le 16/12/2026"), reminder})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
    for (const InrResult& result : results)
        EXPECT_TRUE(text.contains(result.sampleDate)) << result.sampleDate.toStdString();
}

TEST(HistoryReport, WritesEachFigureOnceUnderItsOwnLabel)
{
    const OwnColourSchemes colours;
    Pdf pdf;
    ASSERT_TRUE(HistoryReport(contentWith(weeklyResults(3)), colours.file()).writePdf(pdf.file()));
    const QString text = pdf.text();
    // The text comes column by column: labels, then values.
    for (const auto& [label, value] : figures) {
        EXPECT_EQ(text.count(label + QStringLiteral(" :")), 1) << label.toStdString();
        EXPECT_EQ(text.count(value), 1) << value.toStdString();
    }
    EXPECT_EQ(text.count(QStringLiteral("dans la cible")), 1);
}

TEST(HistoryReport, NamesThePatientWithTheDateOfBirthAndTheTargetsOfThePeriod)
{
    const OwnColourSchemes colours;
    HistoryReportContent content = contentWith(weeklyResults(3));
    content.birthDate = QDate(1948, 3, 7);
    content.periodTargets = QStringLiteral("INR entre 2,5 et 3,5 ; INR entre 2 et 3");
    content.target = QStringLiteral("INR entre 3 et 4,5");
    Pdf pdf;
    ASSERT_TRUE(HistoryReport(content, colours.file()).writePdf(pdf.file()));
    const QString text = pdf.text();
    // The text comes column by column: labels, then values.
    EXPECT_TRUE(text.contains(QStringLiteral("Patient : Date de naissance : "
                                             "Indication : Cible sur la période :")))
        << text.toStdString();
    EXPECT_TRUE(
        text.contains(QStringLiteral("Hélène Lefèvre-Dupré 07/03/1948 Fibrillation "
                                     "auriculaire INR entre 2,5 et 3,5 ; INR entre 2 et 3")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("INR entre 3 et 4,5")));

    content.birthDate = QDate();
    Pdf without;
    ASSERT_TRUE(HistoryReport(content, colours.file()).writePdf(without.file()));
    EXPECT_FALSE(without.text().contains(QStringLiteral("naissance")));
}

class ReportPatientName : public ::testing::TestWithParam<const char*>
{
};

TEST_P(ReportPatientName, ComesThroughAsTypedOnEveryPage)
{
    const OwnColourSchemes colours;
    Pdf pdf;
    HistoryReportContent content = contentWith(weeklyResults(30));
    content.patientName = QString::fromUtf8(GetParam());
    ASSERT_TRUE(HistoryReport(content, colours.file()).writePdf(pdf.file()));
    ASSERT_EQ(pdf.pageCount(), 2);
    EXPECT_EQ(pdf.text(1).count(content.patientName), 2) << "in the details and at the foot";
    EXPECT_EQ(pdf.text(2).count(content.patientName), 2) << "at the head and at the foot";
}

INSTANTIATE_TEST_SUITE_P(Names, ReportPatientName,
                         ::testing::Values("Hélène Lefèvre-Dupré", "Łucja Żółkiewska",
                                           "Œdipe Ærøskøbing", "Zoë d'Ávila Muñoz"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return testNameOf(QString::fromUtf8(info.param));
                         });

TEST(HistoryReport, ListsTheResultsNewestFirst)
{
    const OwnColourSchemes colours;
    Pdf pdf;
    ASSERT_TRUE(HistoryReport(contentWith(weeklyResults(3)), colours.file()).writePdf(pdf.file()));
    const QString text = pdf.text();
    const qsizetype newest = text.indexOf(QStringLiteral("16/12/2026 2,4"));
    const qsizetype middle = text.indexOf(QStringLiteral("09/12/2026 3,6"));
    const qsizetype oldest = text.indexOf(QStringLiteral("02/12/2026 1,8"));
    ASSERT_GE(newest, 0) << text.toStdString();
    EXPECT_LT(newest, middle);
    EXPECT_LT(middle, oldest);
}

TEST(HistoryReport, RepeatsTheTableHeaderAndTheReminderOnEveryPage)
{
    const OwnColourSchemes colours;
    Pdf pdf;
    ASSERT_TRUE(HistoryReport(contentWith(weeklyResults(30)), colours.file()).writePdf(pdf.file()));
    ASSERT_EQ(pdf.pageCount(), 2);
    for (int page = 1; page <= 2; ++page) {
        const QString text = pdf.text(page);
        EXPECT_TRUE(text.contains(QStringLiteral("Date du prélèvement"))) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("Prochain contrôle"))) << page;
        EXPECT_TRUE(text.contains(reminder)) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("Page %1 sur 2").arg(page))) << page;
    }
    // The oldest result is on the second page.
    EXPECT_TRUE(pdf.text(2).contains(weeklyResults(30).last().sampleDate));
}

TEST(HistoryReport, DrawsTheChartBetweenTheHeadAndTheTable)
{
    const OwnColourSchemes colours;
    Pdf pdf;
    ASSERT_TRUE(HistoryReport(contentWith(weeklyResults(12)), colours.file()).writePdf(pdf.file()));
    const int dotsPerInch = 50;
    const QImage page = pdf.page(1, dotsPerInch);
    ASSERT_FALSE(page.isNull());
    // The chart's three lines in their colours: the INR blue, the bounds lime
    // and red, in a band across the page below its head.
    const QRect inr = boxOf(page, qRgb(0, 0, 255));
    const QRect lower = boxOf(page, qRgb(0, 255, 0));
    const QRect upper = boxOf(page, qRgb(255, 0, 0));
    ASSERT_TRUE(inr.isValid() && lower.isValid() && upper.isValid());
    EXPECT_GT(inr.width(), page.width() / 2);
    EXPECT_GT(lower.width(), page.width() / 2);
    EXPECT_GT(inr.top(), page.height() / 5);
    EXPECT_LT(inr.bottom(), page.height() * 3 / 5);
    // The INR of 5,2 is above the upper bound and 1,8 below the lower one.
    EXPECT_LT(inr.top(), upper.center().y());
    EXPECT_GT(inr.bottom(), lower.center().y());
    EXPECT_LT(upper.center().y(), lower.center().y());
}

TEST(HistoryReport, DrawsEachResultBetweenTheBoundsOfItsOwnTarget)
{
    const OwnColourSchemes colours;
    // The target was raised six weeks ago; the oldest result, taken in from
    // the follow-up table, has none and takes the one in force after it.
    QList<InrResult> results = weeklyResults(12);
    for (int i = 0; i < 6; ++i)
        results[i].target = QStringLiteral("INR entre 2,5 et 3,5");
    results.last().target.clear();
    Pdf pdf;
    ASSERT_TRUE(HistoryReport(contentWith(results), colours.file()).writePdf(pdf.file()));
    const QImage page = pdf.page(1, 50);
    // The INR line, without its key under the chart, some 5 mm below it.
    const QRect withKey = boxOf(page, qRgb(0, 0, 255));
    ASSERT_TRUE(withKey.isValid());
    const QRect chart =
        boxOf(page.copy(0, 0, page.width(), withKey.bottom() - 10), qRgb(0, 0, 255));
    ASSERT_TRUE(chart.isValid());
    // Where the upper bound stands at a column of the chart.
    const auto upperAt = [&](int x) {
        for (int y = chart.top(); y <= chart.bottom(); ++y)
            if (page.pixel(x, y) == qRgb(255, 0, 0))
                return y;
        return -1;
    };
    const int before = upperAt(chart.left() + chart.width() / 6);
    const int after = upperAt(chart.right() - chart.width() / 6);
    ASSERT_GT(before, 0);
    ASSERT_GT(after, 0);
    // Half a unit higher on a chart of five units over some 60 mm.
    EXPECT_LT(after, before - 5);
    EXPECT_EQ(upperAt(chart.left() + chart.width() / 22), before) << "the oldest result";
}

TEST(HistoryReport, SaysWhenTheChartHoldsOnlyTheLatestResults)
{
    const OwnColourSchemes colours;
    Pdf all;
    ASSERT_TRUE(
        HistoryReport(contentWith(weeklyResults(100)), colours.file()).writePdf(all.file()));
    EXPECT_FALSE(all.text(1).contains(QStringLiteral("Le graphique ne montre")));
    Pdf latest;
    ASSERT_TRUE(
        HistoryReport(contentWith(weeklyResults(110)), colours.file()).writePdf(latest.file()));
    EXPECT_TRUE(latest.text(1).contains(
        QStringLiteral("Le graphique ne montre que les 100 derniers jours de contrôle, soit 100 "
                       "résultats sur 110.")));
}

class ReportChartDates : public ::testing::TestWithParam<int>
{
};

TEST_P(ReportChartDates, StandApartUnderTheChart)
{
    const OwnColourSchemes colours;
    Pdf pdf;
    ASSERT_TRUE(
        HistoryReport(contentWith(weeklyResults(GetParam())), colours.file()).writePdf(pdf.file()));
    // The chart's dates are those with a year of two digits.
    static const QRegularExpression dayAndMonth(QStringLiteral("^\\d\\d/\\d\\d/\\d\\d$"));
    QList<QRectF> labels;
    QStringList texts;
    for (const auto& [text, box] : wordsOf(pdf.file(), 1)) {
        if (dayAndMonth.match(text).hasMatch()) {
            labels << box;
            texts << text;
        }
    }
    ASSERT_GE(labels.size(), 3);
    EXPECT_EQ(texts.last(), QStringLiteral("16/12/26")) << "the newest result's date shows";
    for (qsizetype i = 1; i < labels.size(); ++i)
        EXPECT_GT(labels[i].left(), labels[i - 1].right() + 2)
            << texts[i - 1].toStdString() << " " << texts[i].toStdString();
}

INSTANTIATE_TEST_SUITE_P(Counts, ReportChartDates, ::testing::Values(5, 12, 30, 49, 100),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "Results";
                         });

TEST(HistoryReport, SaysSoWhenThePeriodHasNoResult)
{
    const OwnColourSchemes colours;
    Pdf pdf;
    ASSERT_TRUE(HistoryReport(contentWith({}), colours.file()).writePdf(pdf.file()));
    const QString text = pdf.text();
    EXPECT_TRUE(text.contains(QStringLiteral("Aucun résultat sur cette période.")));
    EXPECT_TRUE(text.contains(reminder));
    EXPECT_FALSE(boxOf(pdf.page(1, 50), qRgb(0, 0, 255)).isValid());
}

// Texts far longer than their room: a name, an advice of one unbroken word.
HistoryReportContent overlongContent()
{
    QList<InrResult> results = weeklyResults(30);
    results[0].advice = QStringLiteral("Anticoagulation").repeated(12);
    results[1].advice = QStringLiteral("Reprendre la dose habituelle ").repeated(10);
    results[2].target = QStringLiteral("INR entre 2,5 et 3,5 voire 4 selon l'avis du cardiologue");
    HistoryReportContent content = contentWith(results);
    content.patientName =
        QStringLiteral("Marie-Thérèse ") + QStringLiteral("Delacroix ").repeated(20);
    return content;
}

TEST(HistoryReport, CutsTooLongTextsShortWithAnEllipsis)
{
    const OwnColourSchemes colours;
    Pdf pdf;
    ASSERT_TRUE(HistoryReport(overlongContent(), colours.file()).writePdf(pdf.file()));
    const QString text = pdf.text();
    EXPECT_TRUE(text.contains(QStringLiteral("…")));
    EXPECT_TRUE(text.contains(QStringLiteral("Reprendre la dose habituelle")));
    EXPECT_TRUE(text.contains(QStringLiteral("Marie-Thérèse Delacroix")));
}

TEST(HistoryReport, KeepsEveryPageWithinItsMargins)
{
    const OwnColourSchemes colours;
    Pdf pdf;
    ASSERT_TRUE(HistoryReport(overlongContent(), colours.file()).writePdf(pdf.file()));
    const int dotsPerInch = 72;
    for (int number = 1; number <= pdf.pageCount(); ++number) {
        const QImage page = pdf.page(number, dotsPerInch);
        ASSERT_FALSE(page.isNull());
        const QRect margins = page.rect().adjusted(
            pixelsPerMillimetre(dotsPerInch, 17), pixelsPerMillimetre(dotsPerInch, 14),
            -pixelsPerMillimetre(dotsPerInch, 17), -pixelsPerMillimetre(dotsPerInch, 12));
        const QRect ink = inkBox(page);
        ASSERT_TRUE(ink.isValid()) << number;
        EXPECT_TRUE(margins.contains(ink)) << number;
        EXPECT_EQ(wordsOutside(pdf.file(), number, QMarginsF(18, 15, 18, 13)), "") << number;
    }
}

TEST(HistoryReport, PrintsWithinThePrintersPrintableArea)
{
    const OwnColourSchemes colours;
    QTemporaryDir folder;
    QPrinter printer(QPrinter::PrinterResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString file = folder.filePath(QStringLiteral("imprime.pdf"));
    printer.setOutputFileName(file);
    // A printer that reaches no closer than 30 mm to the edges of the sheet.
    printer.setPageMargins(QMarginsF(30, 30, 30, 30), QPageLayout::Millimeter);
    HistoryReport(overlongContent(), colours.file()).print(printer);

    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-f"),
                  QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                  QStringLiteral("-png"), QStringLiteral("-singlefile"), file,
                  folder.filePath(QStringLiteral("page"))});
    ASSERT_TRUE(render.waitForFinished(60000));
    const QImage page(folder.filePath(QStringLiteral("page.png")));
    ASSERT_FALSE(page.isNull());
    const int margin = pixelsPerMillimetre(72, 29.5);
    const QRect ink = inkBox(page.convertToFormat(QImage::Format_RGB32));
    ASSERT_TRUE(ink.isValid());
    EXPECT_TRUE(page.rect().adjusted(margin, margin, -margin, -margin).contains(ink));
    // Each line, cut to the room measured for it, is no longer when printed.
    EXPECT_EQ(wordsOutside(file, 1, QMarginsF(30, 30, 30, 30)), "");
}

TEST(HistoryReport, WithoutAPrinterSaysThatNoneIsChosen)
{
    const OwnColourSchemes colours;
    // The tests' print server does not exist, so the system has no printer.
    QPrinter printer(QPrinter::PrinterResolution);
    try {
        HistoryReport(contentWith(weeklyResults(3)), colours.file()).print(printer);
        FAIL() << "printed without a printer";
    } catch (const EPrinterError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Aucune imprimante par défaut sélectionnée"));
    }
}

TEST(HistoryReport, ReplacesAnEarlierReportWhole)
{
    const OwnColourSchemes colours;
    Pdf pdf;
    {
        QFile old(pdf.file());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(200000, 'x'));
    }
    ASSERT_TRUE(HistoryReport(contentWith(weeklyResults(3)), colours.file()).writePdf(pdf.file()));
    EXPECT_TRUE(contentsOf(pdf.file()).startsWith("%PDF-"));
    EXPECT_TRUE(contentsOf(pdf.file()).trimmed().endsWith("%%EOF"));
    EXPECT_TRUE(pdf.text().contains(QStringLiteral("16/12/2026")));
}

TEST(HistoryReport, FailsIntoAFolderThatDoesNotExist)
{
    const OwnColourSchemes colours;
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("absent/rapport.pdf"));
    EXPECT_FALSE(HistoryReport(contentWith(weeklyResults(3)), colours.file()).writePdf(file));
    EXPECT_FALSE(QFile::exists(file));
}

TEST(HistoryReport, TakesTheChartsColoursFromTheColourSchemes)
{
    Pdf pdf;
    // Scheme 1 with the INR in clFuchsia.
    QTemporaryDir folder;
    const QString schemes = folder.filePath(QStringLiteral("schemes.ini"));
    {
        QFile file(schemes);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Scheme1]\r\n2=clFuchsia\r\n");
    }
    const OwnColourSchemes colours(schemes);
    ASSERT_TRUE(HistoryReport(contentWith(weeklyResults(12)), colours.file()).writePdf(pdf.file()));
    const QImage page = pdf.page(1, 50);
    EXPECT_FALSE(boxOf(page, qRgb(0, 0, 255)).isValid());
    // The line through the points and the key under the chart.
    const QRect inr = boxOf(page, qRgb(255, 0, 255));
    ASSERT_TRUE(inr.isValid());
    EXPECT_GT(inr.width(), page.width() / 2);
}

TEST(HistoryReport, ABadColourStopsItBeforeAnythingIsWrittenOrPrinted)
{
    Pdf pdf;
    const QByteArray old = "%PDF-1.4 the report of last month";
    {
        QFile oldFile(pdf.file());
        ASSERT_TRUE(oldFile.open(QIODevice::WriteOnly));
        oldFile.write(old);
    }
    const OwnColourSchemes colours(QStringLiteral(TROMBLO_FIXTURES "/chart/bad.ini"));
    const HistoryReport report(contentWith(weeklyResults(3)), colours.file());
    EXPECT_THROW(report.writePdf(pdf.file()), EConvertError);
    EXPECT_EQ(contentsOf(pdf.file()), old);

    QTemporaryDir folder;
    QPrinter printer(QPrinter::PrinterResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath(QStringLiteral("imprime.pdf")));
    EXPECT_THROW(report.print(printer), EConvertError);
    EXPECT_FALSE(QFile::exists(printer.outputFileName()));
}

// A long report tells how far it has come, row by row, then page by page.
TEST(HistoryReport, TellsItsProgressFromNothingToTheWhole)
{
    const OwnColourSchemes colours;
    Pdf pdf;
    QList<std::pair<qint64, qint64>> steps;
    ASSERT_TRUE(HistoryReport(contentWith(weeklyResults(120)), colours.file())
                    .writePdf(pdf.file(), [&steps](qint64 done, qint64 total) {
                        steps.append({done, total});
                        return true;
                    }));
    ASSERT_FALSE(steps.isEmpty());
    for (qsizetype i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].second, 240) << i;
        EXPECT_LE(steps[i].first, 240) << i;
        if (i > 0) {
            EXPECT_GE(steps[i].first, steps[i - 1].first) << i;
        }
    }
    // Every row laid out, then each page begun after the rows before it, and
    // the whole before the file is written.
    EXPECT_EQ(steps[119].first, 120);
    EXPECT_EQ(steps.size(), 120 + pdf.pageCount() + 1);
    EXPECT_EQ(steps.constLast().first, 240);
}

// Stopped while the rows are laid out, or while the pages are painted.
TEST(HistoryReport, ACancelledReportWritesAndPrintsNothing)
{
    const OwnColourSchemes colours;
    // The 10th row laid out, or the second page of the first painted.
    for (const int stopAt : {10, 122}) {
        const auto stopping = [stopAt, calls = 0](qint64, qint64) mutable {
            return ++calls < stopAt;
        };
        Pdf pdf;
        const QByteArray old = "%PDF-1.4 the report of last month";
        {
            QFile oldFile(pdf.file());
            ASSERT_TRUE(oldFile.open(QIODevice::WriteOnly));
            oldFile.write(old);
        }
        const HistoryReport report(contentWith(weeklyResults(120)), colours.file());
        EXPECT_FALSE(report.writePdf(pdf.file(), stopping)) << stopAt;
        EXPECT_EQ(contentsOf(pdf.file()), old) << stopAt;

        QTemporaryDir folder;
        QPrinter printer(QPrinter::PrinterResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath(QStringLiteral("imprime.pdf")));
        report.print(printer, stopping);
        EXPECT_FALSE(QFile::exists(printer.outputFileName()) &&
                     QFileInfo(printer.outputFileName()).size() > 0)
            << stopAt;
    }
}

// Modes decide here, and root ignores them: this runs as an ordinary user.
class HistoryReportAsUser : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (geteuid() == 0)
            GTEST_SKIP() << "root ignores file modes; scripts/run-as-user.sh runs this as a user";
    }
    void TearDown() override
    {
        // Let the temporary folder be removed.
        ::chmod(QFile::encodeName(folder.path()).constData(), 0700);
    }

    QTemporaryDir folder;
};

TEST_F(HistoryReportAsUser, LeavesTheOldReportInAFolderThatTakesNoNewFile)
{
    const OwnColourSchemes colours;
    // The old report itself could be written over, but a crash in the middle
    // of that would leave neither report.
    const QString file = folder.filePath(QStringLiteral("rapport.pdf"));
    const QByteArray old = "%PDF-1.4 the report of last month";
    {
        QFile oldFile(file);
        ASSERT_TRUE(oldFile.open(QIODevice::WriteOnly));
        oldFile.write(old);
    }
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0500), 0);
    EXPECT_FALSE(HistoryReport(contentWith(weeklyResults(3)), colours.file()).writePdf(file));
    EXPECT_EQ(contentsOf(file), old);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files),
              QStringList{QStringLiteral("rapport.pdf")});
}

} // namespace
