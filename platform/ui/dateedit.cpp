#include "dateedit.h"

#include "conversions.h"
#include "errors.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A small calendar sheet: a red header band over a grid of days.
QIcon calendarGlyph()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(64, 64, 64));
    painter.setBrush(Qt::white);
    painter.drawRect(1, 2, 13, 12);
    painter.fillRect(2, 3, 12, 3, QColor(200, 30, 30));
    painter.setPen(QColor(96, 96, 96));
    for (int y = 8; y <= 12; y += 2) {
        for (int x = 3; x <= 12; x += 3)
            painter.drawPoint(x, y);
    }
    return QIcon(pixmap);
}

} // namespace

TDateEdit::TDateEdit(QWidget* parent) : QLineEdit(parent), m_button(new QToolButton(this))
{
    setReadOnly(true);
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setCursor(Qt::ArrowCursor);
    m_button->setIcon(calendarGlyph());
    m_button->setAutoRaise(false);
    m_button->setToolTip(QStringLiteral("Calendrier (Alt+Bas)"));
    m_button->setAccessibleName(QStringLiteral("Ouvrir le calendrier"));
    connect(m_button, &QToolButton::clicked, this, &TDateEdit::showCalendar);
}

void TDateEdit::showCalendar()
{
    if (!m_popup) {
        m_popup = new QWidget(this, Qt::Popup);
        m_popup->setAccessibleName(QStringLiteral("Calendrier"));
        m_calendar = new QCalendarWidget(m_popup);
        m_calendar->setAccessibleName(QStringLiteral("Calendrier"));
        m_calendar->setLocale(QLocale(QLocale::French, QLocale::France));
        m_calendar->setFirstDayOfWeek(Qt::Monday);
        m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        auto* layout = new QVBoxLayout(m_popup);
        layout->setContentsMargins(1, 1, 1, 1);
        layout->addWidget(m_calendar);
        connect(m_calendar, &QCalendarWidget::clicked, this, &TDateEdit::chooseDate);
        connect(m_calendar, &QCalendarWidget::activated, this, &TDateEdit::chooseDate);
    }
    QDate shown = QDate::currentDate();
    try {
        shown = StrToDate(text());
    } catch (const EConvertError&) {
        // A field that holds no date opens the calendar on today.
    }
    m_calendar->setSelectedDate(shown);
    m_popup->adjustSize();
    m_popup->move(mapToGlobal(QPoint(0, height())));
    m_popup->show();
    m_calendar->setFocus();
}

void TDateEdit::chooseDate(const QDate& date)
{
    setText(DateToStr(date));
    m_popup->hide();
    emit dateChosen(date);
}

void TDateEdit::keyPressEvent(QKeyEvent* event)
{
    const bool alt = event->modifiers() & Qt::AltModifier;
    const int key = event->key();
    if (key == Qt::Key_F4 || (key == Qt::Key_Space && event->modifiers() == Qt::NoModifier) ||
        (alt && (key == Qt::Key_Down || key == Qt::Key_Up))) {
        showCalendar();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TDateEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    const int side = height() - 4;
    m_button->setGeometry(width() - side - 2, 2, side, side);
    setTextMargins(0, 0, side + 2, 0);
}
