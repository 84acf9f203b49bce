#include "reporttable.h"

#include "reportstyle.h"

#include <QPainter>

#include <algorithm>
#include <array>

namespace {

constexpr qreal textPoints = 8;
// No cell, however long its text, takes more lines than this.
constexpr int mostLinesInCell = 4;

struct Column
{
    qreal share; // of the table's width
    Qt::Alignment alignment;
};

// The history's columns: date, INR, advice, dose change, target, next test.
// The advice has the room to stand on one line.
constexpr std::array<Column, 6> columns{{{0.115, Qt::AlignLeft},
                                         {0.055, Qt::AlignHCenter},
                                         {0.44, Qt::AlignLeft},
                                         {0.115, Qt::AlignLeft},
                                         {0.155, Qt::AlignLeft},
                                         {0.12, Qt::AlignLeft}}};

QStringList textsOf(const InrResult& result)
{
    return {result.sampleDate, result.inr,    result.advice,
            result.doseChange, result.target, result.nextTestDate};
}

} // namespace

ReportTable::ReportTable(const QList<InrResult>& results, QPaintDevice* device, qreal width,
                         const RowDone& rowDone)
    : m_width(width), m_paddingX(ReportStyle::millimetres(1.3, device)),
      m_paddingY(ReportStyle::millimetres(0.9, device))
{
    for (const Column& column : columns)
        m_columnWidths << column.share * width;
    m_header =
        cellsOf(InrHistory::columnNames(), ReportStyle::font(textPoints, QFont::Bold), device);
    m_headerHeight = heightOf(m_header);
    const QFont font = ReportStyle::font(textPoints);
    m_rows.reserve(results.size());
    for (const InrResult& result : results) {
        m_rows << cellsOf(textsOf(result), font, device);
        m_rowHeights << heightOf(m_rows.last());
        if (rowDone && !rowDone(int(m_rows.size())))
            return;
    }
}

ReportTable::Cells ReportTable::cellsOf(const QStringList& texts, const QFont& font,
                                        QPaintDevice* device) const
{
    Cells cells;
    for (int column = 0; column < int(m_columnWidths.size()); ++column)
        cells << WrappedText(texts.value(column), font, device,
                             m_columnWidths[column] - 2 * m_paddingX, mostLinesInCell);
    return cells;
}

qreal ReportTable::heightOf(const Cells& cells) const
{
    qreal tallest = 0;
    for (const WrappedText& cell : cells)
        tallest = std::max(tallest, cell.height());
    return tallest + 2 * m_paddingY;
}

void ReportTable::drawCells(QPainter& painter, const Cells& cells, QPointF topLeft) const
{
    qreal x = topLeft.x();
    for (int column = 0; column < int(cells.size()); ++column) {
        cells[column].draw(painter, QPointF(x + m_paddingX, topLeft.y() + m_paddingY),
                           columns[std::size_t(column)].alignment);
        x += m_columnWidths[column];
    }
}

void ReportTable::drawHeader(QPainter& painter, QPointF topLeft) const
{
    const QRectF band(topLeft, QSizeF(m_width, m_headerHeight));
    painter.fillRect(band, ReportStyle::headerGround());
    painter.setPen(QPen(ReportStyle::accent(), ReportStyle::millimetres(0.35, painter.device())));
    painter.drawLine(band.bottomLeft(), band.bottomRight());
    painter.setPen(ReportStyle::accent());
    drawCells(painter, m_header, topLeft);
}

void ReportTable::drawRow(QPainter& painter, int row, QPointF topLeft) const
{
    const QRectF band(topLeft, QSizeF(m_width, m_rowHeights[row]));
    // Every other row on a light ground, so that the eye follows a row across.
    if (row % 2 == 1)
        painter.fillRect(band, ReportStyle::stripeGround());
    painter.setPen(QPen(ReportStyle::rule(), ReportStyle::millimetres(0.15, painter.device())));
    painter.drawLine(band.bottomLeft(), band.bottomRight());
    painter.setPen(ReportStyle::text());
    drawCells(painter, m_rows[row], topLeft);
}
