#pragma once

#include <QDate>
#include <QList>

// An x axis on which each point stands at its date: the days between two
// points take their share of the axis, whatever the number of points between.
// The dates of the points run from a little inside the axis's left end to a
// little inside its right end, far enough in for a date's text centred under
// them; one day alone stands in the middle.
class DateAxis
{
public:
    // The dates may come in any order; invalid ones are left out. A date's
    // text is textWidth pixels wide.
    DateAxis(const QList<QDate>& dates, int left, int right, int textWidth);

    int x(const QDate& date) const;

    // The days to label, left to right: the newest date, and calendar days
    // evenly spaced (days, weeks, months or years) at the closest spacing at
    // which two texts keep at least gap pixels between them; only those whose
    // text stays within the axis.
    QList<QDate> labelDates(int gap) const;

private:
    // Candidate days to label, every step days, weeks, months or years.
    QList<QDate> calendarDays(int step, int unit) const;
    bool spacedApart(const QList<QDate>& days, int distance) const;

    int m_left = 0;
    int m_right = 0;
    int m_textWidth = 0;
    int m_firstX = 0;
    int m_lastX = 0;
    QDate m_first;
    QDate m_last;
};
