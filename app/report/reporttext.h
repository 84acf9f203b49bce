#pragma once

#include <QFont>
#include <QPointF>
#include <QString>
#include <QStringList>

class QPaintDevice;
class QPainter;

// A text set in a font within a width on a page: wrapped at word boundaries
// (inside a word only when the word alone is wider), on at most a given number
// of lines, the last one cut short with an ellipsis when the text needs more.
class WrappedText
{
public:
    WrappedText() = default;
    WrappedText(const QString& text, const QFont& font, QPaintDevice* device, qreal width,
                int mostLines);

    qreal height() const { return qreal(m_lines.size()) * m_lineHeight; }
    const QStringList& lines() const { return m_lines; }

    // Draws the lines from the top left corner, each aligned in the width
    // (Qt::AlignLeft, Qt::AlignHCenter or Qt::AlignRight).
    void draw(QPainter& painter, QPointF topLeft, Qt::Alignment alignment = Qt::AlignLeft) const;

private:
    QFont m_font;
    QStringList m_lines;
    qreal m_width = 0;
    qreal m_lineHeight = 0;
};
