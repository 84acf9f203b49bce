#pragma once

#include <QBrush>
#include <QPen>
#include <QWidget>

enum TLineType
{
    ltCustom,
    ltHorizontal,
    ltVertical,
    ltTop,
    ltBottom,
    ltLeft,
    ltRight,
    ltUpDiagonal,
    ltDownDiagonal
};

// A control that draws one straight line with a pen of its own: across its
// middle, along an edge, along a diagonal, or between two points of its own
// (ltCustom). It paints no background, so its parent shows around the line.
//
// The end points are worked out at each paint and read back through FromX,
// FromY, ToX and ToY; those can be set only while the line is ltCustom. A
// paint can also change the control's size: a horizontal line settles ten
// times its pen's width high, a vertical one as wide, and a custom line grows
// to hold its points. The line leaves out its end point.
class TLine : public QWidget
{
    Q_OBJECT
public:
    explicit TLine(QWidget* parent = nullptr);

    TLineType Line() const { return m_line; }
    void SetLine(TLineType line);

    QPen Pen() const { return m_pen; }
    void SetPen(const QPen& pen);
    // Handed to the painter with the pen; a line fills nothing with it.
    QBrush Brush() const { return m_brush; }
    void SetBrush(const QBrush& brush);

    int FromX() const { return m_fromX; }
    void SetFromX(int x);
    int ToX() const { return m_toX; }
    void SetToX(int x);
    int FromY() const { return m_fromY; }
    void SetFromY(int y);
    int ToY() const { return m_toY; }
    void SetToY(int y);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void setCustomPoint(int& point, int value);
    void placeEndPoints();

    TLineType m_line = ltCustom;
    QPen m_pen{Qt::black, 1, Qt::SolidLine};
    QBrush m_brush{Qt::white, Qt::SolidPattern};
    int m_fromX = 0;
    int m_toX = 0;
    int m_fromY = 0;
    int m_toY = 0;
};
