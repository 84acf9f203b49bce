#include "timeinrange.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const QString normal = QStringLiteral("INR entre 2 et 3");
const QString higher = QStringLiteral("INR entre 2,5 et 3,5");

RecordedResult result(const char* day, double inr, const QString& target = normal)
{
    const QDate date = QDate::fromString(QString::fromLatin1(day), QStringLiteral("dd/MM/yyyy"));
    return {date, inr, {QString::fromLatin1(day), QString::number(inr), {}, {}, target, {}}};
}

QDate day(const char* text)
{
    return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd/MM/yyyy"));
}

struct Case
{
    const char* what;
    QList<RecordedResult> results;
    QDate first, last; // null: open
    int daysInRange, daysMeasured, percent;
    QDate firstDay, lastDay;
};

// Day k of an interval from d0 to d1 (L days) has the INR a + (b - a) * k / L,
// for k = 0 .. L - 1.
TEST(TimeInRange, WorkedByHand)
{
    const Case cases[] = {
        {"in range throughout: 10 days of 2,5",
         {result("01/01/2026", 2.5), result("11/01/2026", 2.5)},
         {},
         {},
         10,
         10,
         100,
         day("01/01/2026"),
         day("11/01/2026")},
        // 2 + 0,2k <= 3 for k = 0..5, the upper bound itself counting: 6 of 10.
        {"a rise through the upper bound, both bounds included",
         {result("01/01/2026", 2.0), result("11/01/2026", 4.0)},
         {},
         {},
         6,
         10,
         60,
         day("01/01/2026"),
         day("11/01/2026")},
        // 1,4 + 0,2k >= 2 for k = 3..6: 4 of 7, 57,1 %. Worked in binary,
        // day 3 gives 1,9999999999999998.
        {"the lower bound met on a day between two results",
         {result("01/03/2026", 1.4), result("08/03/2026", 2.8)},
         {},
         {},
         4,
         7,
         57,
         day("01/03/2026"),
         day("08/03/2026")},
        // 2,2 + 3,2k/12 <= 3 for k = 0..3: 4 of 12, 33,3 %. Worked in binary,
        // day 3 gives 3,0000000000000004.
        {"the upper bound met on a day between two results",
         {result("01/03/2026", 2.2), result("13/03/2026", 5.4)},
         {},
         {},
         4,
         12,
         33,
         day("01/03/2026"),
         day("13/03/2026")},
        // 3 + 0,2k <= 3 for k = 0 only: 1 of 8, 12,5 % rounds up.
        {"a half per cent rounds up",
         {result("01/01/2026", 3.0), result("09/01/2026", 4.6)},
         {},
         {},
         1,
         8,
         13,
         day("01/01/2026"),
         day("09/01/2026")},
        // 2,5 + 2k/30 <= 3 for k <= 7,5; from 05/01 (k = 4) to 30/01 (k = 29):
        // 26 days, in range k = 4..7, 4 days: 15,4 %.
        {"an interval that starts before the period counts for its days inside",
         {result("01/01/2026", 2.5), result("31/01/2026", 4.5)},
         day("05/01/2026"),
         {},
         4,
         26,
         15,
         day("05/01/2026"),
         day("31/01/2026")},
        // k = 0..9 measured, k = 0..7 in range: 8 of 10.
        {"the period ends inside an interval",
         {result("01/01/2026", 2.5), result("31/01/2026", 4.5)},
         {},
         day("10/01/2026"),
         8,
         10,
         80,
         day("01/01/2026"),
         day("10/01/2026")},
        // k = 10..14: 2 + 2k/30 from 2,67 to 2,93, all in range.
        {"a period inside one interval",
         {result("01/01/2026", 2.0), result("31/01/2026", 4.0)},
         day("11/01/2026"),
         day("15/01/2026"),
         5,
         5,
         100,
         day("11/01/2026"),
         day("15/01/2026")},
        // The first result's target, 2,5 to 3,5, holds 3,2: 10 of 10; the
        // second's would hold none.
        {"the target of the result that opens the interval",
         {result("01/01/2026", 3.2, higher), result("11/01/2026", 3.2, normal)},
         {},
         {},
         10,
         10,
         100,
         day("01/01/2026"),
         day("11/01/2026")},
        {"results in any order",
         {result("11/01/2026", 3.2, normal), result("01/01/2026", 3.2, higher)},
         {},
         {},
         10,
         10,
         100,
         day("01/01/2026"),
         day("11/01/2026")},
        // The row taken in from the table has no target: the next result's,
        // 2,5 to 3,5, holds 3,2; the default 2 to 3 would not.
        {"a result without target takes the next one's",
         {result("01/01/2026", 3.2, {}), result("11/01/2026", 3.2, higher)},
         {},
         {},
         10,
         10,
         100,
         day("01/01/2026"),
         day("11/01/2026")},
        {"with no later target, the earlier one's",
         {result("01/01/2026", 3.2, higher), result("11/01/2026", 3.2, {}),
          result("21/01/2026", 3.2, {})},
         {},
         {},
         20,
         20,
         100,
         day("01/01/2026"),
         day("21/01/2026")},
    };
    for (const Case& c : cases) {
        const TimeInRange time = TimeInTargetRange(c.results, c.first, c.last);
        EXPECT_TRUE(time.known()) << c.what;
        EXPECT_EQ(time.daysInRange, c.daysInRange) << c.what;
        EXPECT_EQ(time.daysMeasured, c.daysMeasured) << c.what;
        EXPECT_EQ(time.percent(), c.percent) << c.what;
        EXPECT_EQ(time.firstDay, c.firstDay) << c.what;
        EXPECT_EQ(time.lastDay, c.lastDay) << c.what;
    }
}

struct SplitCase
{
    const char* what;
    QList<RecordedResult> results;
    QDate first, last; // null: open
    int inRange, below, above, measured, leftOut, percent;
    QDate firstDay, lastDay;
};

// The days below and above the range, the days left out in gaps longer than
// 56 days, one test per day and a change of target, each worked by hand as
// above.
TEST(TimeInRange, WorkedByHandWithGapsSameDaysAndTargetChanges)
{
    const SplitCase cases[] = {
        // 01/01 -> 01/04 is 90 days, a gap: left out. 01/04 -> 11/04:
        // 1,2 + 0,13k >= 2 for k >= 6,2, k = 7..9 in, k = 0..6 below.
        {"a gap of more than 56 days counts neither in nor out",
         {result("01/01/2026", 2.5), result("01/04/2026", 1.2), result("11/04/2026", 2.5)},
         {},
         {},
         3,
         7,
         0,
         10,
         90,
         30,
         day("01/04/2026"),
         day("11/04/2026")},
        // 01/01 -> 26/02 is 56 days: joined, all at 2,5.
        {"56 days apart are still joined",
         {result("01/01/2026", 2.5), result("26/02/2026", 2.5)},
         {},
         {},
         56,
         0,
         0,
         56,
         0,
         100,
         day("01/01/2026"),
         day("26/02/2026")},
        // The gap 01/01 -> 01/06 (151 days) holds 01/05 .. 31/05 of the
        // period: 31 left out; joined, 4,5 - 3k/151 would have put 25 of them
        // below. 01/06 -> 11/06: 1,5 + 0,1k >= 2 for k = 5..9, 5 in, 5 below.
        {"a period that starts inside a gap leaves out the gap's days in it",
         {result("01/01/2026", 4.5), result("01/06/2026", 1.5), result("11/06/2026", 2.5)},
         day("01/05/2026"),
         day("11/06/2026"),
         5,
         5,
         0,
         10,
         31,
         50,
         day("01/06/2026"),
         day("11/06/2026")},
        // 01/01 -> 11/01: 10 in; the gap 11/01 -> 01/06 holds 11/01 .. 31/01.
        {"a period that ends inside a gap",
         {result("01/01/2026", 2.5), result("11/01/2026", 2.5), result("01/06/2026", 2.5)},
         {},
         day("31/01/2026"),
         10,
         0,
         0,
         10,
         21,
         100,
         day("01/01/2026"),
         day("11/01/2026")},
        // 1,0 and 2,5 on 01/01 give the day 1,75; then 1,75 + 0,075k >= 2
        // for k >= 3,3: k = 4..9 in, k = 0..3 below.
        {"two results of a day count as their mean",
         {result("01/01/2026", 1.0), result("01/01/2026", 2.5), result("11/01/2026", 2.5)},
         {},
         {},
         6,
         4,
         0,
         10,
         0,
         60,
         day("01/01/2026"),
         day("11/01/2026")},
        {"the same two results in the other order",
         {result("01/01/2026", 2.5), result("01/01/2026", 1.0), result("11/01/2026", 2.5)},
         {},
         {},
         6,
         4,
         0,
         10,
         0,
         60,
         day("01/01/2026"),
         day("11/01/2026")},
        // The day's targets differ: the higher, 2,5 to 3,5, holds 3,2 all
        // through; 2 to 3 would hold none.
        {"two targets on a day: the higher one",
         {result("01/01/2026", 3.2, normal), result("01/01/2026", 3.2, higher),
          result("11/01/2026", 3.2, normal)},
         {},
         {},
         10,
         0,
         0,
         10,
         0,
         100,
         day("01/01/2026"),
         day("11/01/2026")},
        {"two targets on a day, in the other order",
         {result("01/01/2026", 3.2, higher), result("01/01/2026", 3.2, normal),
          result("11/01/2026", 3.2, normal)},
         {},
         {},
         10,
         0,
         0,
         10,
         0,
         100,
         day("01/01/2026"),
         day("11/01/2026")},
        // 01/01 -> 11/01 against 2 to 3: 2,8 + 0,04k <= 3 for k = 0..5, 6 in,
        // 4 above; 11/01 -> 21/01 against 2,5 to 3,5: 3,2 throughout, 10 in.
        {"the target changes: each interval has its opening test's",
         {result("01/01/2026", 2.8, normal), result("11/01/2026", 3.2, higher),
          result("21/01/2026", 3.2, higher)},
         {},
         {},
         16,
         0,
         4,
         20,
         0,
         80,
         day("01/01/2026"),
         day("21/01/2026")},
    };
    for (const SplitCase& c : cases) {
        const TimeInRange time = TimeInTargetRange(c.results, c.first, c.last);
        EXPECT_EQ(time.daysInRange, c.inRange) << c.what;
        EXPECT_EQ(time.daysBelow, c.below) << c.what;
        EXPECT_EQ(time.daysAbove, c.above) << c.what;
        EXPECT_EQ(time.daysMeasured, c.measured) << c.what;
        EXPECT_EQ(time.daysLeftOut, c.leftOut) << c.what;
        EXPECT_EQ(time.percent(), c.percent) << c.what;
        EXPECT_EQ(time.firstDay, c.firstDay) << c.what;
        EXPECT_EQ(time.lastDay, c.lastDay) << c.what;
    }
}

TEST(TimeInRange, AGapSaysWhichTestsItLiesBetweenAndHowManyOfItsDaysArePeriodDays)
{
    const TimeInRange time = TimeInTargetRange(
        {result("01/01/2026", 4.5), result("01/06/2026", 1.5), result("11/06/2026", 2.5)},
        day("01/05/2026"), {});
    ASSERT_EQ(time.gaps.size(), 1);
    EXPECT_EQ(time.gaps[0].from, day("01/01/2026"));
    EXPECT_EQ(time.gaps[0].to, day("01/06/2026"));
    EXPECT_EQ(time.gaps[0].daysInPeriod, 31);
}

TEST(TimeInRange, OneTestPerDayTakesTheMeanTheHigherTargetAndTheEarliestNextTest)
{
    QList<RecordedResult> results = {result("11/01/2026", 2.0, {}), result("01/01/2026", 3.0),
                                     result("01/01/2026", 2.0, higher)};
    results[1].texts.nextTestDate = QStringLiteral("31/01/2026");
    results[2].texts.nextTestDate = QStringLiteral("04/01/2026");
    const QList<DailyTest> tests = OneTestPerDay(results);
    ASSERT_EQ(tests.size(), 2);
    EXPECT_EQ(tests[0].day, day("01/01/2026"));
    EXPECT_DOUBLE_EQ(tests[0].inr, 2.5);
    EXPECT_EQ(tests[0].target, higher);
    EXPECT_EQ(tests[0].nextTestDate, day("04/01/2026"));
    EXPECT_EQ(tests[0].results, 2);
    // No target of its own, none later: the earlier day's.
    EXPECT_EQ(tests[1].target, higher);
    EXPECT_FALSE(tests[1].nextTestDate.isValid());
}

TEST(TimeInRange, OneTestPerDayReadsTheNextTestDateAsTheHistoryWritesIt)
{
    const struct
    {
        const char* text;
        QDate date;
    } cases[] = {
        {"04/01/2026", QDate(2026, 1, 4)},
        {"4/1/2026", QDate(2026, 1, 4)},
        {" 04/01/2026 ", QDate(2026, 1, 4)},
        {"31/02/2026", QDate()},
        {"04/01/26", QDate()},
        {"04/01/02026", QDate()},
        {"004/01/2026", QDate()},
        {"04-01-2026", QDate()},
        {"04/01/2026/1", QDate()},
        {"?", QDate()},
        {"", QDate()},
    };
    for (const auto& c : cases) {
        RecordedResult one = result("01/01/2026", 2.5);
        one.texts.nextTestDate = QString::fromLatin1(c.text);
        EXPECT_EQ(OneTestPerDay({one}).constFirst().nextTestDate, c.date) << c.text;
    }
}

TEST(TimeInRange, IsNotKnownWithoutTwoTestsAtMost56DaysApartInOrAroundThePeriod)
{
    const struct
    {
        const char* what;
        QList<RecordedResult> results;
        QDate first, last;
    } cases[] = {
        {"no result", {}, {}, {}},
        {"one result", {result("01/01/2026", 2.5)}, {}, {}},
        {"two results of one day", {result("01/01/2026", 2.5), result("01/01/2026", 2.8)}, {}, {}},
        {"a period before the results",
         {result("01/01/2026", 2.5), result("11/01/2026", 2.5)},
         day("01/12/2025"),
         day("31/12/2025")},
        {"two results 57 days apart",
         {result("01/01/2026", 2.5), result("27/02/2026", 2.5)},
         {},
         {}},
        {"a period after the results",
         {result("01/01/2026", 2.5), result("11/01/2026", 2.5)},
         day("11/01/2026"),
         day("31/01/2026")},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(TimeInTargetRange(c.results, c.first, c.last).known()) << c.what;
}

} // namespace
