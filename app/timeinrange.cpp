/*
 * Counts, day by day, how long the interpolated INR stayed within the target range.
 * TimeInTargetRange sorts the results by date, has TargetsInForce fill in missing targets, then
 * walks the intervals between neighbours; percent() turns the two counts into a share.
 */
#include "timeinrange.h"

#include "indications.h"

#include <algorithm>
#include <limits>

namespace {

// An interpolated INR that should land on a bound may miss it by a rounding.
constexpr double boundSlack = 1e-9;

} // namespace

QStringList TargetsInForce(const QList<RecordedResult>& results)
{
    QStringList targets;
    for (const RecordedResult& result : results)
        targets << result.texts.target;
    QString later;
    // Going backwards hands each target to the empty ones before it, so only those after the last
    // target stay empty for the second pass. From "", A, "", B, "" this pass makes A, A, B, B, ""
    // and the next fills the end with B.
    for (qsizetype i = targets.size() - 1; i >= 0; --i) {
        if (targets[i].isEmpty())
            targets[i] = later;
        else
            later = targets[i];
    }
    QString earlier;
    for (QString& target : targets) {
        if (target.isEmpty())
            target = earlier;
        else
            earlier = target;
    }
    return targets;
}

int TimeInRange::percent() const
{
    if (daysMeasured == 0)
        return 0;
    // Adding half the divisor rounds a half up in whole numbers: 1 day of 8 gives 208 / 16 = 13.
    return int((qint64(daysInRange) * 200 + daysMeasured) / (qint64(daysMeasured) * 2));
}

TimeInRange TimeInTargetRange(const QList<RecordedResult>& results, const QDate& first,
                              const QDate& last)
{
    QList<RecordedResult> inOrder = results;
    // The sort is stable so that results of one day keep their given order, which decides the one
    // that opens the next interval.
    std::stable_sort(inOrder.begin(), inOrder.end(),
                     [](const RecordedResult& a, const RecordedResult& b) {
                         return a.sampleDate < b.sampleDate;
                     });
    const QStringList targets = TargetsInForce(inOrder);

    const qint64 periodStart =
        first.isValid() ? first.toJulianDay() : std::numeric_limits<qint64>::min();
    const qint64 periodEnd =
        last.isValid() ? last.toJulianDay() : std::numeric_limits<qint64>::max();
    TimeInRange time;
    for (qsizetype i = 0; i + 1 < inOrder.size(); ++i) {
        const qint64 start = inOrder[i].sampleDate.toJulianDay();
        const qint64 end = inOrder[i + 1].sampleDate.toJulianDay();
        const double from = inOrder[i].inr;
        const double to = inOrder[i + 1].inr;
        const TargetRange range = TargetRangeOf(targets[i]);
        // Clipping to the period moves only the days visited; the line still runs from the result
        // at start, even one before the period. Two results of one day skip the loop, so end -
        // start is never 0 below. INR 2.0 and 3.0 four days apart give 2.0, 2.25, 2.5 and 2.75.
        for (qint64 day = std::max(start, periodStart); day < end && day <= periodEnd; ++day) {
            const double inr = from + (to - from) * double(day - start) / double(end - start);
            if (time.daysMeasured == 0)
                time.firstDay = QDate::fromJulianDay(day);
            time.lastDay = QDate::fromJulianDay(std::min(end, periodEnd));
            ++time.daysMeasured;
            if (inr >= range.lower - boundSlack && inr <= range.upper + boundSlack)
                ++time.daysInRange;
        }
    }
    return time;
}
