#include "reporttext.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRectF>
#include <QTextLayout>

WrappedText::WrappedText(const QString& text, const QFont& font, QPaintDevice* device, qreal width,
                         int mostLines)
    : m_font(font), m_width(width)
{
    const QFontMetricsF metrics(font, device);
    m_lineHeight = metrics.lineSpacing();
    // Line ends and tabs in a text typed elsewhere count as spaces.
    const QString simple = text.simplified();
    if (simple.isEmpty() || mostLines <= 0)
        return;

    QTextLayout layout(simple, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (m_lines.size() == mostLines - 1) {
            const QString rest = simple.mid(line.textStart());
            m_lines << metrics.elidedText(rest, Qt::ElideRight, width);
            break;
        }
        m_lines << simple.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
}

void WrappedText::draw(QPainter& painter, QPointF topLeft, Qt::Alignment alignment) const
{
    painter.setFont(m_font);
    for (const QString& line : m_lines) {
        painter.drawText(QRectF(topLeft, QSizeF(m_width, m_lineHeight)),
                         int(alignment | Qt::AlignVCenter | Qt::TextSingleLine), line);
        topLeft.ry() += m_lineHeight;
    }
}
