#pragma once

#include "historyreport.h"
#include "reportchart.h"
#include "reporttable.h"
#include "reporttext.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <utility>

class QPagedPaintDevice;
class QPainter;

// The pages of a report of the history on one device: the first with the
// report's head, its chart and the start of the table, the others with the
// rest of the table under a reminder of whose report it is, each with the
// reminder of the doctor's part and its number at its foot. Everything stays
// within the page's margins and the printer's printable area.
class ReportPages
{
public:
    // Told of the laying out of each row and then the painting of each.
    using Progress = HistoryReport::Progress;

    // Lays the pages out, the chart coloured from the colour-scheme file;
    // when the progress asks to stop, the pages are not complete().
    ReportPages(const HistoryReportContent& content, const QString& colourSchemeFile,
                QPagedPaintDevice& device, const Progress& progress = {});

    int pageCount() const { return int(m_tablePages.size()); }
    bool complete() const { return m_complete; }

    // Paints every page with a painter open on the device; false when the
    // progress asked to stop, after the page under way.
    bool paint(QPainter& painter) const;

private:
    // The rows of the table a page holds, from where on the page.
    struct TablePage
    {
        int firstRow;
        int endRow;
        qreal top;
    };

    qreal mm(qreal length) const;
    qreal headHeight() const;
    qreal captionHeight() const;
    qreal footerTop() const;
    void cutTableIntoPages();

    // Each part of the first page, measured alone without a painter; each
    // gives the top of what follows it.
    qreal paintHead(QPainter* painter) const;
    qreal paintDetails(QPainter* painter, qreal top) const;
    // Lines of a label and its value, the values lined up after the labels.
    qreal paintLabelled(QPainter* painter, const QList<std::pair<QString, QString>>& lines,
                        qreal labelWidth, qreal top) const;
    qreal paintCaption(QPainter* painter, const QString& caption, const QString& aside,
                       qreal top) const;
    qreal paintChart(QPainter* painter, qreal top) const;
    void paintChartKey(QPainter& painter, qreal top) const;

    void paintRunningHead(QPainter& painter) const;
    void paintTable(QPainter& painter, const TablePage& page, bool first) const;
    void paintFooter(QPainter& painter, int page) const;

    const HistoryReportContent& m_content;
    QPagedPaintDevice& m_device;
    QRectF m_area;          // the page's writing area in the painter's coordinates
    bool m_complete = true; // set while the table is laid out
    ReportChart m_chart;
    ReportTable m_table;
    WrappedText m_reminder;
    QList<TablePage> m_tablePages;
    Progress m_progress;
};
