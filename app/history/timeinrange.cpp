#include "timeinrange.h"

#include "indications.h"

#include <algorithm>
#include <limits>
#include <map>

namespace {

// An interpolated INR that should land on a bound may miss it by a rounding.
constexpr double boundSlack = 1e-9;

// The higher of two targets: the higher lower bound, then the higher upper
// bound, then the text, so that the choice never depends on an order.
bool higherTarget(const QString& a, const QString& b)
{
    const TargetRange ra = TargetRangeOf(a);
    const TargetRange rb = TargetRangeOf(b);
    if (ra.lower != rb.lower)
        return ra.lower > rb.lower;
    if (ra.upper != rb.upper)
        return ra.upper > rb.upper;
    return a > b;
}

// A date as the history writes it, day/month/four-digit year; null otherwise.
// Read by hand: a long history has one in every line.
QDate dateIn(const QString& text)
{
    const QStringView trimmed = QStringView(text).trimmed();
    int fields[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int field = 0;
    for (const QChar c : trimmed) {
        if (c == QLatin1Char('/')) {
            if (++field > 2)
                return QDate();
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            fields[field] = fields[field] * 10 + (c.unicode() - '0');
            ++digits[field];
        } else {
            return QDate();
        }
    }
    if (field != 2 || digits[0] < 1 || digits[0] > 2 || digits[1] < 1 || digits[1] > 2 ||
        digits[2] != 4)
        return QDate();
    return QDate(fields[2], fields[1], fields[0]);
}

// Fills the targets that are empty from the nearest later one, else the
// nearest earlier one.
template <typename Target> void fillTargets(qsizetype count, Target target)
{
    QString later;
    for (qsizetype i = count - 1; i >= 0; --i) {
        if (target(i).isEmpty())
            target(i) = later;
        else
            later = target(i);
    }
    QString earlier;
    for (qsizetype i = 0; i < count; ++i) {
        if (target(i).isEmpty())
            target(i) = earlier;
        else
            earlier = target(i);
    }
}

} // namespace

QStringList TargetsInForce(const QList<RecordedResult>& results)
{
    QStringList targets;
    for (const RecordedResult& result : results)
        targets << result.texts.target;
    fillTargets(targets.size(), [&targets](qsizetype i) -> QString& { return targets[i]; });
    return targets;
}

QList<DailyTest> OneTestPerDay(const QList<RecordedResult>& results)
{
    struct Day
    {
        double sum = 0;
        int count = 0;
        QString target;
        QDate next;
    };
    std::map<qint64, Day> days;
    for (const RecordedResult& result : results) {
        Day& day = days[result.sampleDate.toJulianDay()];
        day.sum += result.inr;
        ++day.count;
        const QString& target = result.texts.target;
        if (!target.isEmpty() && (day.target.isEmpty() || higherTarget(target, day.target)))
            day.target = target;
        const QDate next = dateIn(result.texts.nextTestDate);
        if (next.isValid() && (!day.next.isValid() || next < day.next))
            day.next = next;
    }
    QList<DailyTest> tests;
    tests.reserve(qsizetype(days.size()));
    for (const auto& [julian, day] : days)
        tests.append(
            {QDate::fromJulianDay(julian), day.sum / day.count, day.target, day.next, day.count});
    fillTargets(tests.size(), [&tests](qsizetype i) -> QString& { return tests[i].target; });
    return tests;
}

int TimeInRange::percentOf(int days) const
{
    if (daysMeasured == 0)
        return 0;
    return int((qint64(days) * 200 + daysMeasured) / (qint64(daysMeasured) * 2));
}

TimeInRange TimeInTargetRange(const QList<DailyTest>& tests, const QDate& first, const QDate& last)
{
    const qint64 periodStart =
        first.isValid() ? first.toJulianDay() : std::numeric_limits<qint64>::min();
    const qint64 periodEnd =
        last.isValid() ? last.toJulianDay() : std::numeric_limits<qint64>::max();
    TimeInRange time;
    for (qsizetype i = 0; i + 1 < tests.size(); ++i) {
        const qint64 start = tests[i].day.toJulianDay();
        const qint64 end = tests[i + 1].day.toJulianDay();
        const qint64 from = std::max(start, periodStart);
        const qint64 to = end <= periodEnd ? end : periodEnd + 1; // the first day after
        if (from >= to)
            continue;
        if (end - start > TimeInRange::longestInterpolatedInterval) {
            time.daysLeftOut += int(to - from);
            time.gaps.append({tests[i].day, tests[i + 1].day, int(to - from)});
            continue;
        }
        const double a = tests[i].inr;
        const double b = tests[i + 1].inr;
        const TargetRange range = TargetRangeOf(tests[i].target);
        if (time.daysMeasured == 0)
            time.firstDay = QDate::fromJulianDay(from);
        time.lastDay = QDate::fromJulianDay(std::min(end, periodEnd));
        for (qint64 day = from; day < to; ++day) {
            const double inr = a + (b - a) * double(day - start) / double(end - start);
            ++time.daysMeasured;
            if (inr < range.lower - boundSlack)
                ++time.daysBelow;
            else if (inr > range.upper + boundSlack)
                ++time.daysAbove;
            else
                ++time.daysInRange;
        }
    }
    return time;
}

TimeInRange TimeInTargetRange(const QList<RecordedResult>& results, const QDate& first,
                              const QDate& last)
{
    return TimeInTargetRange(OneTestPerDay(results), first, last);
}
