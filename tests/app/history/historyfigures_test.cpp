#include "historyfigures.h"

#include <gtest/gtest.h>

namespace {

const QString normal = QStringLiteral("INR entre 2 et 3");
const QString higher = QStringLiteral("INR entre 2,5 et 3,5");

QDate day(const char* text)
{
    return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd/MM/yyyy"));
}

RecordedResult result(const char* date, const char* inr, const char* next,
                      const QString& target = normal)
{
    QString inrText = QString::fromLatin1(inr);
    return {day(date),
            inrText.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(),
            {QString::fromLatin1(date),
             QString::fromLatin1(inr),
             {},
             {},
             target,
             QString::fromLatin1(next)}};
}

using Lines = QList<std::pair<QString, QString>>;

// Worked by hand, today 16/12/2026, the three months from 16/09/2026:
// 01/10 -> 05/11 (35 days) from 2,5 to 1,2: 2,5 - 1,3k/35 >= 2 for k <= 13,5,
//   14 in, 21 below;
// 05/11 -> 08/11 (3 days) from 1,2 to 2,0: 1,2, 1,47, 1,73, 3 below;
// 08/11 -> 10/12 (32 days) from 2,0 to 4,8: 2 + 2,8k/32 <= 3 for k <= 11,4,
//   12 in, 20 above;
// 10/12 opens nothing: the next result, 15/01/2027, is after today.
// 70 days: 26 in (37,1 %), 24 below (34,3 %), 20 above (28,6 %).
// Tests in range: 2,5 and 2,0 of 4. Intervals 35, 3 and 32 days.
// Late: 31/10 done 05/11; 08/11 on time; 08/12 done 10/12; 13/12 not done.
TEST(HistoryFigures, WorkedByHandOverThreeMonths)
{
    const QList<RecordedResult> history = {
        result("15/01/2027", "2,5", "14/02/2027"), result("10/12/2026", "4,8", "13/12/2026"),
        result("08/11/2026", "2,0", "08/12/2026"), result("05/11/2026", "1,2", "08/11/2026"),
        result("01/10/2026", "2,5", "31/10/2026"), result("01/06/2026", "3,5", "04/06/2026")};
    const HistoryFigures figures = FiguresOf(history, day("16/09/2026"), day("16/12/2026"));
    const Lines expected = {
        {"Temps passé dans la cible",
         "37 % (méthode de Rosendaal, 70 jours mesurés du 01/10/2026 au 10/12/2026) ; 15 jours de "
         "la période laissés de côté, faute de contrôle pendant plus de 56 jours (du 01/06/2026 "
         "au 01/10/2026)"},
        {"Temps sous la cible", "34 %"},
        {"Temps au-dessus de la cible", "29 %"},
        {"Contrôles dans la cible", "2 sur 4 (50 %)"},
        {"Nombre de contrôles", "4"},
        {"Plus long intervalle entre deux contrôles", "35 jours, du 01/10/2026 au 05/11/2026"},
        {"INR très éloignés (sous 1,5 ou au-dessus de 4,5)",
         "4,8 le 10/12/2026 ; 1,2 le 05/11/2026"},
        {"Contrôles en retard",
         "3 : prévu le 13/12/2026, pas encore fait (3 jours de retard) ; prévu le 08/12/2026, "
         "fait le 10/12/2026 (2 jours de retard) ; prévu le 31/10/2026, fait le 05/11/2026 (5 "
         "jours de retard)"},
        {"Résultats datés après aujourd'hui",
         "non comptés ni montrés, vérifiez leur date : 15/01/2027 (INR 2,5)"},
    };
    EXPECT_EQ(FigureLines(figures), expected);
    EXPECT_EQ(figures.time.daysInRange, 26);
    EXPECT_EQ(figures.time.daysBelow, 24);
    EXPECT_EQ(figures.time.daysAbove, 20);
    EXPECT_EQ(figures.time.daysLeftOut, 15);
}

TEST(HistoryFigures, AResultDatedAfterTodayChangesNoFigure)
{
    const QList<RecordedResult> past = {result("01/12/2026", "2,5", ""),
                                        result("11/12/2026", "3,5", "")};
    QList<RecordedResult> withFuture = past;
    withFuture << result("20/12/2026", "1,0", "");
    const HistoryFigures without = FiguresOf(past, day("16/09/2026"), day("16/12/2026"));
    const HistoryFigures with = FiguresOf(withFuture, day("16/09/2026"), day("16/12/2026"));
    Lines expected = FigureLines(without);
    expected << std::pair<QString, QString>{
        "Résultats datés après aujourd'hui",
        "non comptés ni montrés, vérifiez leur date : 20/12/2026 (INR 1,0)"};
    EXPECT_EQ(FigureLines(with), expected);
}

TEST(HistoryFigures, OneResultIsNoTimeInRangeButOneTest)
{
    const HistoryFigures figures =
        FiguresOf({result("10/12/2026", "2,5", "")}, QDate(), day("16/12/2026"));
    const Lines expected = {
        {"Temps passé dans la cible",
         "non calculable, il faut au moins deux contrôles de jours différents, à 56 jours au "
         "plus l'un de l'autre, sur la période"},
        {"Temps sous la cible", "non calculable"},
        {"Temps au-dessus de la cible", "non calculable"},
        {"Contrôles dans la cible", "1 sur 1 (100 %)"},
        {"Nombre de contrôles", "1"},
        {"Plus long intervalle entre deux contrôles", "moins de deux contrôles sur la période"},
        {"INR très éloignés (sous 1,5 ou au-dessus de 4,5)", "aucun"},
        {"Contrôles en retard", "aucun"},
    };
    EXPECT_EQ(FigureLines(figures), expected);
}

// 1,0 and 3,0 on 01/12 are one test of 2,0, in range; the day's earliest
// next test, 04/12, came on 11/12: 7 days late.
TEST(HistoryFigures, ResultsOfOneDayAreOneTestAtTheirMean)
{
    for (const bool reversed : {false, true}) {
        QList<RecordedResult> history = {result("01/12/2026", "1,0", "04/12/2026"),
                                         result("01/12/2026", "3,0", "31/12/2026"),
                                         result("11/12/2026", "2,0", "")};
        if (reversed)
            std::swap(history[0], history[1]);
        const Lines lines = FigureLines(FiguresOf(history, QDate(), day("16/12/2026")));
        ASSERT_EQ(lines.size(), 8);
        EXPECT_EQ(lines[0].second,
                  "100 % (méthode de Rosendaal, 10 jours mesurés du 01/12/2026 au 11/12/2026)");
        EXPECT_EQ(lines[3].second, "2 sur 2 (100 %)");
        EXPECT_EQ(lines[4].second, "2 (plusieurs résultats d'un même jour comptent pour un "
                                   "contrôle, à leur moyenne)");
        EXPECT_EQ(lines[6].second, "aucun");
        EXPECT_EQ(lines[7].second,
                  "1 : prévu le 04/12/2026, fait le 11/12/2026 (7 jours de retard)");
    }
}

TEST(HistoryFigures, ALongListNamesTheNewestTenAndCountsTheOthers)
{
    QList<RecordedResult> history;
    for (int i = 0; i < 12; ++i)
        history << RecordedResult{day("01/12/2026").addDays(i), 5.0, {}};
    const Lines lines = FigureLines(FiguresOf(history, QDate(), day("16/12/2026")));
    EXPECT_TRUE(lines[6].second.startsWith("5 le 12/12/2026 ; 5 le 11/12/2026 ; "));
    EXPECT_TRUE(lines[6].second.endsWith("5 le 03/12/2026 ; et 2 autres"));
}

TEST(HistoryFigures, TheTargetsOfThePeriodEachOnceInTheirOrder)
{
    const QList<RecordedResult> history = {
        result("01/06/2026", "2,5", "", higher), result("01/10/2026", "2,5", "", normal),
        result("01/11/2026", "2,5", "", higher), result("01/12/2026", "2,5", "", normal)};
    EXPECT_EQ(TargetsOfPeriod(FiguresOf(history, day("16/09/2026"), day("16/12/2026"))),
              normal + QStringLiteral(" ; ") + higher);
}

} // namespace
