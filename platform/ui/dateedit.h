#pragma once

#include <QLineEdit>

class QCalendarWidget;
class QToolButton;

// A date field: a line edit showing the short date, with a drop-down button
// that takes no focus and opens a calendar. A day chosen in the calendar is
// written into the field in the short date form. The date is only chosen with
// the calendar: the field takes no typed, pasted or dropped text, which could
// leave it holding no date. From the keyboard, the calendar opens as a
// drop-down list's does: Alt+Down, Alt+Up, F4 or Space in the field; there the
// arrows move the day, Enter chooses it and Escape closes it.
class TDateEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TDateEdit(QWidget* parent = nullptr);

    QToolButton* button() const { return m_button; }

    // The calendar shown by the button, created on its first opening.
    QCalendarWidget* calendar() const { return m_calendar; }

public slots:
    void showCalendar();

signals:
    // The user picked a day in the calendar.
    void dateChosen(const QDate& date);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void chooseDate(const QDate& date);

    QToolButton* m_button = nullptr;
    QWidget* m_popup = nullptr;
    QCalendarWidget* m_calendar = nullptr;
};
