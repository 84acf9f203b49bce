#include "dateaxis.h"

#include "chartmath.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

// A twentieth of the axis stays free at each end, so that the first and the
// last points do not stand on the axis's ends.
constexpr long double endShare = 0.05L;

enum Unit
{
    Days,
    Months,
    Years
};

struct Spacing
{
    int step;
    int unit;
    // The fewest days between two labels at this spacing.
    int shortestDays() const
    {
        return unit == Days ? step : unit == Months ? 28 * step : 365 * step;
    }
};

// From the closest to the widest: days, weeks, months, then years.
constexpr std::array<Spacing, 14> spacings = {{{1, Days},
                                               {2, Days},
                                               {7, Days},
                                               {14, Days},
                                               {1, Months},
                                               {2, Months},
                                               {3, Months},
                                               {6, Months},
                                               {1, Years},
                                               {2, Years},
                                               {5, Years},
                                               {10, Years},
                                               {20, Years},
                                               {50, Years}}};

} // namespace

DateAxis::DateAxis(const QList<QDate>& dates, int left, int right, int textWidth)
    : m_left(left), m_right(right), m_textWidth(textWidth)
{
    for (const QDate& date : dates) {
        if (!date.isValid())
            continue;
        if (!m_first.isValid() || date < m_first)
            m_first = date;
        if (!m_last.isValid() || date > m_last)
            m_last = date;
    }
    const int inset =
        std::max(RoundToInt((right - left) * endShare), RoundToInt(textWidth / 2.0L) + 1);
    m_firstX = left + inset;
    m_lastX = right - inset;
    // One day, or an axis too short for its free ends: all in the middle.
    if (m_first == m_last || m_lastX <= m_firstX) {
        m_firstX = left + RoundToInt((right - left) / 2.0L);
        m_lastX = m_firstX;
    }
}

int DateAxis::x(const QDate& date) const
{
    if (!m_first.isValid() || m_firstX == m_lastX)
        return m_firstX;
    const long double days = m_first.daysTo(date);
    return m_firstX + RoundToInt(days * (m_lastX - m_firstX) / m_first.daysTo(m_last));
}

QList<QDate> DateAxis::calendarDays(int step, int unit) const
{
    // The days of the whole axis, its free ends included.
    const long double perPixel = (long double)m_first.daysTo(m_last) / (m_lastX - m_firstX);
    const QDate from = m_first.addDays(-RoundToInt((m_firstX - m_left) * perPixel) - 1);
    const QDate to = m_last.addDays(RoundToInt((m_right - m_lastX) * perPixel) + 1);

    QList<QDate> days;
    QDate day;
    if (unit == Days) {
        // Weeks start on Mondays; single days and pairs on the first date.
        day = step >= 7 ? from.addDays(1 - from.dayOfWeek()) : m_first;
        if (step < 7)
            while (day > from)
                day = day.addDays(-step);
    } else if (unit == Months) {
        day = QDate(from.year(), 1, 1);
    } else {
        day = QDate(from.year() - from.year() % step, 1, 1);
    }
    while (day <= to) {
        if (day >= from)
            days << day;
        if (unit == Days)
            day = day.addDays(step);
        else if (unit == Months)
            day = day.addMonths(step);
        else
            day = day.addYears(step);
    }
    return days;
}

bool DateAxis::spacedApart(const QList<QDate>& days, int distance) const
{
    for (qsizetype i = 1; i < days.size(); ++i) {
        if (x(days[i]) - x(days[i - 1]) < distance)
            return false;
    }
    return true;
}

QList<QDate> DateAxis::labelDates(int gap) const
{
    const int textWidth = m_textWidth;
    if (!m_first.isValid())
        return {};
    // A text is centred on its day and must not reach beyond the axis.
    const auto fits = [&](const QDate& day) {
        const int left = x(day) - RoundToInt(textWidth / 2.0L);
        return left >= m_left && left + textWidth <= m_right;
    };
    if (m_firstX == m_lastX)
        return fits(m_last) ? QList<QDate>{m_last} : QList<QDate>{};

    const long double pixelsPerDay = (long double)(m_lastX - m_firstX) / m_first.daysTo(m_last);
    for (const Spacing& spacing : spacings) {
        // Too close on the face of it: not worth listing its days.
        if (spacing.shortestDays() * pixelsPerDay + 1 < textWidth + gap)
            continue;
        QList<QDate> days = calendarDays(spacing.step, spacing.unit);
        // The newest date always shows, and the days too close to it give way.
        const int newest = x(m_last);
        days.erase(std::remove_if(days.begin(), days.end(),
                                  [&](const QDate& day) {
                                      return !fits(day) ||
                                             std::abs(x(day) - newest) < textWidth + gap;
                                  }),
                   days.end());
        if (fits(m_last))
            days.insert(std::upper_bound(days.begin(), days.end(), m_last), m_last);
        if (spacedApart(days, textWidth + gap))
            return days;
    }
    return {};
}
