/*
 * Draws a single straight line inside a widget and fits the widget's size to it. The setters store
 * what they accept and ask for a repaint; placeEndPoints settles the end points, and paintEvent
 * runs it just before drawing. Coordinates read after a change of kind or size are therefore the
 * old ones until the next paint. SetLine reshapes the widget when it leaves a horizontal or
 * vertical line, since painting has narrowed that one to a strip.
 */
#include "line.h"

#include <QPainter>

#include <algorithm>

namespace {
// The size a line takes across its direction when it is not ltCustom.
constexpr int defaultExtent = 65;
} // namespace

TLine::TLine(QWidget* parent) : QWidget(parent)
{
    resize(defaultExtent, defaultExtent);
    // These setters take effect only because m_line starts as ltCustom.
    SetFromX(0);
    SetFromY(0);
    SetToX(35);
    SetToY(35);
}

void TLine::SetLine(TLineType line)
{
    if (line == m_line)
        return;
    const int oldWidth = width();
    const int oldHeight = height();
    // The long side carries the line's length over to the new kind: a horizontal 200 by 10 becomes
    // 10 by 200 as ltVertical and 65 by 200 as ltLeft. Other starting kinds keep their size.
    if (m_line == ltHorizontal) {
        switch (line) {
        case ltVertical:
            resize(oldHeight, oldWidth);
            break;
        case ltTop:
        case ltBottom:
        case ltUpDiagonal:
        case ltDownDiagonal:
            resize(oldWidth, defaultExtent);
            break;
        case ltLeft:
        case ltRight:
            resize(defaultExtent, oldWidth);
            break;
        default:
            break;
        }
    } else if (m_line == ltVertical) {
        switch (line) {
        case ltHorizontal:
            resize(oldHeight, oldWidth);
            break;
        case ltTop:
        case ltBottom:
            resize(oldHeight, defaultExtent);
            break;
        case ltLeft:
        case ltRight:
        case ltUpDiagonal:
        case ltDownDiagonal:
            resize(defaultExtent, oldHeight);
            break;
        default:
            break;
        }
    }
    m_line = line;
    update();
}

void TLine::SetPen(const QPen& pen)
{
    m_pen = pen;
    update();
}

void TLine::SetBrush(const QBrush& brush)
{
    m_brush = brush;
    update();
}

void TLine::SetFromX(int x)
{
    setCustomPoint(m_fromX, x);
}

void TLine::SetToX(int x)
{
    setCustomPoint(m_toX, x);
}

void TLine::SetFromY(int y)
{
    setCustomPoint(m_fromY, y);
}

void TLine::SetToY(int y)
{
    setCustomPoint(m_toY, y);
}

void TLine::setCustomPoint(int& point, int value)
{
    // The other kinds of line work out their points when they paint.
    if (m_line != ltCustom)
        return;
    point = value;
    update();
}

void TLine::placeEndPoints()
{
    const int a = width() - 1;
    const int b = height() - 1;
    const auto place = [this](int fromX, int fromY, int toX, int toY) {
        m_fromX = fromX;
        m_fromY = fromY;
        m_toX = toX;
        m_toY = toY;
    };
    switch (m_line) {
    case ltCustom:
        // Negative points are pulled to 0 and stored so. A point past the edge widens the control:
        // with a width of 65, points 0 and 80 give a width of 81.
        m_fromX = std::max(m_fromX, 0);
        m_toX = std::max(m_toX, 0);
        if (m_fromX > a || m_toX > a)
            resize(std::max(m_fromX, m_toX) + 1, height());
        m_fromY = std::max(m_fromY, 0);
        m_toY = std::max(m_toY, 0);
        if (m_fromY > b || m_toY > b)
            resize(width(), std::max(m_fromY, m_toY) + 1);
        break;
    case ltHorizontal:
        // The middle comes from the height before the resize, so a changed height needs the paint
        // that follows it to centre the line. A pen 1 wide settles at height 10, with the line at
        // y = 4.
        place(0, b / 2, a, b / 2);
        resize(width(), m_pen.width() * 10);
        break;
    case ltVertical:
        place(a / 2, 0, a / 2, b);
        resize(m_pen.width() * 10, height());
        break;
    case ltTop:
        place(0, 0, a, 0);
        break;
    case ltBottom:
        place(0, b, a, b);
        break;
    case ltLeft:
        place(0, 0, 0, b);
        break;
    case ltRight:
        place(a, 0, a, b);
        break;
    case ltUpDiagonal:
        place(0, b, a, 0);
        break;
    case ltDownDiagonal:
        place(0, 0, a, b);
        break;
    }
}

void TLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // A flat cap leaves out the end point, as the line drawing of the platform
    // the control comes from does.
    QPen pen = m_pen;
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.setBrush(m_brush);
    placeEndPoints();
    painter.drawLine(m_fromX, m_fromY, m_toX, m_toY);
}
