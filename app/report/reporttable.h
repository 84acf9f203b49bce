#pragma once

#include "inrhistory.h"
#include "reporttext.h"

#include <QList>
#include <QVector>

#include <functional>

class QPaintDevice;
class QPainter;

// The table of the results on the pages of a report: the history's columns,
// each cell wrapped within its column, and the height each row takes, so that
// the pages can be cut between rows.
class ReportTable
{
public:
    // Told of each row laid out; false asks to stop.
    using RowDone = std::function<bool(int row)>;

    // Lays the table out at a width, with the device's fonts; lengths in its
    // pixels. Stops at the row after which rowDone says to, with the rows
    // laid out so far.
    ReportTable(const QList<InrResult>& results, QPaintDevice* device, qreal width,
                const RowDone& rowDone = {});

    int rowCount() const { return int(m_rows.size()); }
    qreal headerHeight() const { return m_headerHeight; }
    qreal rowHeight(int row) const { return m_rowHeights[row]; }

    // Draws the header row, or a result's row, with its top left corner there.
    void drawHeader(QPainter& painter, QPointF topLeft) const;
    void drawRow(QPainter& painter, int row, QPointF topLeft) const;

private:
    using Cells = QVector<WrappedText>;
    Cells cellsOf(const QStringList& texts, const QFont& font, QPaintDevice* device) const;
    qreal heightOf(const Cells& cells) const;
    void drawCells(QPainter& painter, const Cells& cells, QPointF topLeft) const;

    QVector<qreal> m_columnWidths;
    qreal m_width;
    qreal m_paddingX;
    qreal m_paddingY;
    Cells m_header;
    qreal m_headerHeight = 0;
    QVector<Cells> m_rows;
    QVector<qreal> m_rowHeights;
};
