#include "reportpages.h"

#include "conversions.h"
#include "reportstyle.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <utility>

using namespace ReportStyle;

namespace {

const QString title = QStringLiteral("Suivi du traitement anticoagulant");
const QString reminder = QStringLiteral(
    "Les conseils de dose de Tromblo ne remplacent jamais l'avis du médecin traitant ou du "
    "cardiologue : toute modification de la posologie doit être confirmée avec eux.");

// The margins of the writing area on the sheet, in millimetres.
constexpr qreal sideMargin = 18;
constexpr qreal topMargin = 15;
constexpr qreal bottomMargin = 13;
constexpr qreal chartHeight = 70;

constexpr qreal detailPoints = 9.5;
constexpr qreal smallPoints = 8;

// The area inside the margins, and inside what the printer can reach, in the
// coordinates of a painter on the device, whose origin is the top left corner
// of the printable area.
QRectF writingArea(QPagedPaintDevice& device)
{
    const int dotsPerInch = device.logicalDpiY();
    const QPageLayout layout = device.pageLayout();
    const QRectF sheet = layout.fullRectPixels(dotsPerInch);
    const QRectF printable = layout.paintRectPixels(dotsPerInch);
    const qreal side = millimetres(sideMargin, &device);
    const QRectF wanted = sheet.adjusted(side, millimetres(topMargin, &device), -side,
                                         -millimetres(bottomMargin, &device));
    return wanted.intersected(printable).translated(-printable.topLeft());
}

qreal lineHeight(const QFont& font, QPaintDevice* device)
{
    return QFontMetricsF(font, device).lineSpacing();
}

// One line of text, cut short with an ellipsis when it is wider than the width.
void drawLine(QPainter& painter, const QRectF& box, Qt::Alignment alignment, const QString& text)
{
    const QFontMetricsF metrics(painter.font(), painter.device());
    painter.drawText(box, int(alignment | Qt::AlignVCenter | Qt::TextSingleLine),
                     metrics.elidedText(text, Qt::ElideRight, box.width()));
}

QString whose(const QString& patientName)
{
    return patientName.isEmpty() ? title : title + QStringLiteral(" de ") + patientName;
}

} // namespace

ReportPages::ReportPages(const HistoryReportContent& content, const QString& colourSchemeFile,
                         QPagedPaintDevice& device, const Progress& progress)
    : m_content(content), m_device(device), m_area(writingArea(device)),
      m_chart(content.results, content.target, colourSchemeFile),
      m_table(content.results, &device, m_area.width(),
              [this, &progress, rows = qint64(content.results.size())](int row) {
                  m_complete = !progress || progress(row, 2 * rows);
                  return m_complete;
              }),
      m_reminder(reminder, font(smallPoints, QFont::Bold), &device, m_area.width(), 3),
      m_progress(progress)
{
    if (m_complete)
        cutTableIntoPages();
}

qreal ReportPages::mm(qreal length) const
{
    return millimetres(length, &m_device);
}

qreal ReportPages::footerTop() const
{
    return m_area.bottom() - m_reminder.height() - lineHeight(font(smallPoints), &m_device) -
           mm(3.5);
}

void ReportPages::cutTableIntoPages()
{
    const qreal bottom = footerTop() - mm(3);
    const qreal followingTop = m_area.top() + lineHeight(font(9), &m_device) + mm(4);
    qreal top = headHeight();
    // The first page takes no table whose header and first row it cannot hold.
    if (m_table.rowCount() > 0 &&
        top + captionHeight() + m_table.headerHeight() + m_table.rowHeight(0) > bottom) {
        m_tablePages.append({0, 0, top});
        top = followingTop;
    }
    int row = 0;
    do {
        const int first = row;
        qreal y = top + (first == 0 ? captionHeight() : 0) + m_table.headerHeight();
        while (row < m_table.rowCount() && (row == first || y + m_table.rowHeight(row) <= bottom))
            y += m_table.rowHeight(row++);
        m_tablePages.append({first, row, top});
        top = followingTop;
    } while (row < m_table.rowCount());
}

bool ReportPages::paint(QPainter& painter) const
{
    const qint64 rows = m_table.rowCount();
    for (int page = 0; page < pageCount(); ++page) {
        if (m_progress && !m_progress(rows + m_tablePages[page].firstRow, 2 * rows))
            return false;
        if (page > 0)
            m_device.newPage();
        if (page == 0)
            paintHead(&painter);
        else
            paintRunningHead(painter);
        const TablePage& part = m_tablePages[page];
        if (part.endRow > part.firstRow || (m_table.rowCount() == 0 && page == 0))
            paintTable(painter, part, part.firstRow == 0);
        paintFooter(painter, page);
    }
    return true;
}

qreal ReportPages::headHeight() const
{
    return paintHead(nullptr);
}

qreal ReportPages::captionHeight() const
{
    return paintCaption(nullptr, QString(), QString(), 0);
}

qreal ReportPages::paintHead(QPainter* painter) const
{
    const QFont titleFont = font(17, QFont::Bold);
    const QFont dateFont = font(9);
    const QString madeOn = QStringLiteral("Établi le ") + DateToStr(m_content.madeOn);
    const qreal dateWidth = QFontMetricsF(dateFont, &m_device).horizontalAdvance(madeOn);
    const WrappedText heading(title, titleFont, &m_device, m_area.width() - dateWidth - mm(6), 2);
    const WrappedText subtitle(
        QStringLiteral("Relevé des INR et des conseils de dose donnés par le logiciel Tromblo"),
        font(detailPoints), &m_device, m_area.width(), 2);
    qreal top = m_area.top();
    if (painter) {
        painter->setPen(accent());
        heading.draw(*painter, QPointF(m_area.left(), top));
        painter->setPen(quiet());
        painter->setFont(dateFont);
        drawLine(*painter,
                 QRectF(m_area.left(), top, m_area.width(), lineHeight(titleFont, &m_device)),
                 Qt::AlignRight, madeOn);
    }
    top += heading.height() + mm(0.5);
    if (painter) {
        painter->setPen(quiet());
        subtitle.draw(*painter, QPointF(m_area.left(), top));
    }
    top += subtitle.height() + mm(2);
    if (painter) {
        painter->setPen(QPen(accent(), mm(0.5)));
        painter->drawLine(QPointF(m_area.left(), top), QPointF(m_area.right(), top));
    }
    top = paintDetails(painter, top + mm(4));
    top = paintCaption(painter, QStringLiteral("Évolution de l'INR"), QString(), top + mm(4));
    return paintChart(painter, top + mm(1)) + mm(5);
}

qreal ReportPages::paintDetails(QPainter* painter, qreal top) const
{
    const QString period =
        QStringLiteral("du %1 au %2")
            .arg(DateToStr(m_content.periodStart), DateToStr(m_content.periodEnd));
    QList<std::pair<QString, QString>> details = {
        {QStringLiteral("Patient"), m_content.patientName.isEmpty()
                                        ? QStringLiteral("(nom non renseigné)")
                                        : m_content.patientName}};
    if (m_content.birthDate.isValid())
        details.append({QStringLiteral("Date de naissance"), DateToStr(m_content.birthDate)});
    details.append(
        {{QStringLiteral("Indication"), m_content.indication},
         {QStringLiteral("Cible sur la période"),
          m_content.periodTargets.isEmpty() ? m_content.target : m_content.periodTargets},
         {QStringLiteral("Période"), period}});
    top = paintLabelled(painter, details, mm(40), top);
    top = paintCaption(painter, QStringLiteral("Chiffres de la période"), QString(), top + mm(3));
    return paintLabelled(painter, m_content.figures, mm(62), top);
}

qreal ReportPages::paintLabelled(QPainter* painter, const QList<std::pair<QString, QString>>& lines,
                                 qreal labelWidth, qreal top) const
{
    const QFont labelFont = font(detailPoints, QFont::Bold);
    const QFont valueFont = font(detailPoints);
    for (const auto& [label, value] : lines) {
        const WrappedText labelText(label + QStringLiteral("\u00A0:"), labelFont, &m_device,
                                    labelWidth - mm(2), 2);
        const WrappedText valueText(value, valueFont, &m_device, m_area.width() - labelWidth, 4);
        if (painter) {
            painter->setPen(quiet());
            labelText.draw(*painter, QPointF(m_area.left(), top));
            painter->setPen(text());
            valueText.draw(*painter, QPointF(m_area.left() + labelWidth, top));
        }
        top += std::max(labelText.height(), valueText.height()) + mm(1);
    }
    return top;
}

qreal ReportPages::paintCaption(QPainter* painter, const QString& caption, const QString& aside,
                                qreal top) const
{
    const QFont captionFont = font(11, QFont::Bold);
    const qreal height = lineHeight(captionFont, &m_device);
    if (painter) {
        const QRectF box(m_area.left(), top, m_area.width(), height);
        painter->setPen(accent());
        painter->setFont(captionFont);
        drawLine(*painter, box, Qt::AlignLeft, caption);
        painter->setPen(quiet());
        painter->setFont(font(smallPoints));
        drawLine(*painter, box, Qt::AlignRight, aside);
        painter->setPen(QPen(rule(), mm(0.25)));
        painter->drawLine(QPointF(m_area.left(), top + height + mm(0.8)),
                          QPointF(m_area.right(), top + height + mm(0.8)));
    }
    return top + height + mm(2.5);
}

qreal ReportPages::paintChart(QPainter* painter, qreal top) const
{
    if (m_chart.pointCount() == 0) {
        const QFont noteFont = font(detailPoints);
        if (painter) {
            painter->setPen(quiet());
            painter->setFont(noteFont);
            drawLine(*painter,
                     QRectF(m_area.left(), top, m_area.width(), lineHeight(noteFont, &m_device)),
                     Qt::AlignLeft, QStringLiteral("Aucun INR à représenter sur cette période."));
        }
        return top + lineHeight(noteFont, &m_device);
    }
    const QRectF area(m_area.left(), top, m_area.width(), mm(chartHeight));
    const qreal keyHeight = lineHeight(font(smallPoints), &m_device);
    qreal bottom = area.bottom() + mm(1) + keyHeight;
    if (painter) {
        m_chart.paint(*painter, area);
        paintChartKey(*painter, area.bottom() + mm(1));
    }
    const int resultCount = int(m_content.results.size());
    if (m_chart.resultCount() < resultCount) {
        if (painter) {
            painter->setPen(quiet());
            painter->setFont(font(smallPoints));
            drawLine(*painter, QRectF(m_area.left(), bottom, m_area.width(), keyHeight),
                     Qt::AlignLeft,
                     QStringLiteral("Le graphique ne montre que les %1 derniers jours de "
                                    "contrôle, soit %2 résultats sur %3.")
                         .arg(m_chart.pointCount())
                         .arg(m_chart.resultCount())
                         .arg(resultCount));
        }
        bottom += keyHeight;
    }
    return bottom;
}

void ReportPages::paintChartKey(QPainter& painter, qreal top) const
{
    const QFont keyFont = font(smallPoints);
    const QFontMetricsF metrics(keyFont, &m_device);
    const qreal height = metrics.lineSpacing();
    const QList<std::pair<QColor, QString>> keys = {
        {m_chart.inrColor(), QStringLiteral("INR")},
        {m_chart.lowerBoundColor(), QStringLiteral("Borne basse de la cible")},
        {m_chart.upperBoundColor(), QStringLiteral("Borne haute de la cible")}};
    painter.setFont(keyFont);
    qreal x = m_area.left() + mm(8);
    for (const auto& [color, name] : keys) {
        painter.setPen(QPen(color, mm(0.8), Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(x, top + height / 2), QPointF(x + mm(7), top + height / 2));
        x += mm(9);
        painter.setPen(text());
        const qreal width = metrics.horizontalAdvance(name);
        painter.drawText(QRectF(x, top, width + mm(1), height),
                         int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine), name);
        x += width + mm(7);
    }
}

void ReportPages::paintRunningHead(QPainter& painter) const
{
    const QFont headFont = font(9);
    const qreal height = lineHeight(headFont, &m_device);
    painter.setPen(quiet());
    painter.setFont(headFont);
    drawLine(painter, QRectF(m_area.left(), m_area.top(), m_area.width(), height), Qt::AlignLeft,
             whose(m_content.patientName) + QStringLiteral(" (suite)"));
    painter.setPen(QPen(accent(), mm(0.35)));
    const qreal y = m_area.top() + height + mm(1);
    painter.drawLine(QPointF(m_area.left(), y), QPointF(m_area.right(), y));
}

void ReportPages::paintTable(QPainter& painter, const TablePage& page, bool first) const
{
    qreal top = page.top;
    if (first) {
        const int count = m_table.rowCount();
        const QString aside =
            count == 0   ? QString()
            : count == 1 ? QStringLiteral("1 résultat, le plus récent en tête")
                         : QStringLiteral("%1 résultats, le plus récent en tête").arg(count);
        top = paintCaption(&painter, QStringLiteral("Résultats de la période"), aside, top);
    }
    if (m_table.rowCount() == 0) {
        painter.setPen(quiet());
        painter.setFont(font(detailPoints));
        drawLine(
            painter,
            QRectF(m_area.left(), top, m_area.width(), lineHeight(font(detailPoints), &m_device)),
            Qt::AlignLeft, QStringLiteral("Aucun résultat sur cette période."));
        return;
    }
    m_table.drawHeader(painter, QPointF(m_area.left(), top));
    top += m_table.headerHeight();
    for (int row = page.firstRow; row < page.endRow; ++row) {
        m_table.drawRow(painter, row, QPointF(m_area.left(), top));
        top += m_table.rowHeight(row);
    }
}

void ReportPages::paintFooter(QPainter& painter, int page) const
{
    const qreal top = footerTop();
    painter.setPen(QPen(rule(), mm(0.25)));
    painter.drawLine(QPointF(m_area.left(), top), QPointF(m_area.right(), top));
    painter.setPen(warning());
    m_reminder.draw(painter, QPointF(m_area.left(), top + mm(1.5)));

    const QFont smallFont = font(smallPoints);
    const qreal height = lineHeight(smallFont, &m_device);
    const QRectF line(m_area.left(), m_area.bottom() - height, m_area.width(), height);
    const QString number = QStringLiteral("Page %1 sur %2").arg(page + 1).arg(pageCount());
    const qreal numberWidth = QFontMetricsF(smallFont, &m_device).horizontalAdvance(number);
    painter.setPen(quiet());
    painter.setFont(smallFont);
    drawLine(painter, line.adjusted(0, 0, -numberWidth - mm(5), 0), Qt::AlignLeft,
             QStringLiteral("Tromblo 1.0 – ") + whose(m_content.patientName));
    drawLine(painter, line, Qt::AlignRight, number);
}
