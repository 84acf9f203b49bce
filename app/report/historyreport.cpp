#include "historyreport.h"

#include "errors.h"
#include "filewriting.h"
#include "printer.h"
#include "reportpages.h"

#include <QBuffer>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <utility>

namespace {

QString documentName(const HistoryReportContent& content)
{
    return content.patientName.isEmpty()
               ? QStringLiteral("Tromblo - Suivi du traitement")
               : QStringLiteral("Tromblo - Suivi du traitement de ") + content.patientName;
}

enum class Painting
{
    done,
    failed,
    stopped
};

// Lays the report out for the device and paints all its pages; failed when
// the device cannot be painted, stopped when the progress asked. A printer's
// job is called off when the drawing fails or stops, so that no half report
// comes out of the printer.
Painting paintReport(const HistoryReportContent& content, const QString& colourSchemeFile,
                     QPagedPaintDevice& device, const HistoryReport::Progress& progress,
                     QPrinter* printer = nullptr)
{
    const ReportPages pages(content, colourSchemeFile, device, progress);
    if (!pages.complete())
        return Painting::stopped;
    QPainter painter;
    if (!painter.begin(&device))
        return Painting::failed;
    bool whole = false;
    try {
        whole = pages.paint(painter);
    } catch (...) {
        if (printer)
            printer->abort();
        painter.end();
        throw;
    }
    if (!whole) {
        if (printer)
            printer->abort();
        painter.end();
        // Printed to a file, the pages made so far are no report either.
        if (printer && !printer->outputFileName().isEmpty())
            QFile::remove(printer->outputFileName());
        return Painting::stopped;
    }
    return painter.end() ? Painting::done : Painting::failed;
}

} // namespace

HistoryReport::HistoryReport(HistoryReportContent content, QString colourSchemeFile)
    : m_content(std::move(content)), m_colourSchemeFile(std::move(colourSchemeFile))
{
}

HistoryReportMaker HistoryReport::maker(const QString& colourSchemeFile)
{
    return {[colourSchemeFile](const HistoryReportContent& content, QPrinter& printer,
                               const Progress& progress) {
                HistoryReport(content, colourSchemeFile).print(printer, progress);
            },
            [colourSchemeFile](const HistoryReportContent& content, const QString& fileName,
                               const Progress& progress) {
                return HistoryReport(content, colourSchemeFile).writePdf(fileName, progress);
            }};
}

void HistoryReport::print(QPrinter& printer, const Progress& progress) const
{
    if (!PrinterAvailable(printer))
        throw EPrinterError(QStringLiteral("Aucune imprimante par défaut sélectionnée"));
    const QString printerName =
        printer.printerName().isEmpty() ? printer.outputFileName() : printer.printerName();
    if (!ReadyForJob(printer))
        throw EPrinterError(QStringLiteral("Impossible d'imprimer sur %1").arg(printerName));
    printer.setDocName(documentName(m_content));
    if (paintReport(m_content, m_colourSchemeFile, printer, progress, &printer) == Painting::failed)
        throw EPrinterError(QStringLiteral("Impossible d'imprimer sur %1").arg(printerName));
}

bool HistoryReport::writePdf(const QString& fileName, const Progress& progress) const
{
    // The whole document is made in memory first, so that the file is only
    // touched once there is something whole to put in it.
    QBuffer document;
    document.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&document);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(), QPageLayout::Millimeter));
        writer.setTitle(documentName(m_content));
        writer.setCreator(QStringLiteral("Tromblo 1.0"));
        if (paintReport(m_content, m_colourSchemeFile, writer, progress) != Painting::done)
            return false;
    }
    // The pages are let go of before the file is written: the patient hears
    // of the report between the two.
    const qint64 total = 2 * qint64(m_content.results.size());
    if (progress && !progress(total, total))
        return false;
    return ReplaceFileThroughNewFile(fileName, document.data());
}
