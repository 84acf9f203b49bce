#include "printer.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>

#include <cmath>
#include <memory>

namespace {

// A PDF file's own unit is the point, 72 to the inch.
constexpr int pdfResolution = 72;
// What the print server itself assumes of a driver that names no resolution.
constexpr int usualPrinterResolution = 300;

struct DestinationDeleter
{
    void operator()(cups_dest_t* destination) const { cupsFreeDests(1, destination); }
};
using Destination = std::unique_ptr<cups_dest_t, DestinationDeleter>;

struct DestinationInfoDeleter
{
    void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};

// The queue as its print server describes it now; null when the server does
// not know it or cannot be reached.
Destination destinationOf(const QPrinter& printer)
{
    // Qt names an instance of a queue (its own set of options) "queue/instance".
    const QByteArray queue = printer.printerName().section(u'/', 0, 0).toLocal8Bit();
    const QByteArray instance = printer.printerName().section(u'/', 1).toLocal8Bit();
    return Destination(cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(),
                                        instance.isEmpty() ? nullptr : instance.constData()));
}

bool acceptsJobs(const cups_dest_t& destination)
{
    const char* accepting =
        cupsGetOption("printer-is-accepting-jobs", destination.num_options, destination.options);
    return qstrcmp(accepting, "false") != 0;
}

// The queue's default resolution in dots per inch, across the page.
int resolutionOf(cups_dest_t& destination)
{
    const std::unique_ptr<cups_dinfo_t, DestinationInfoDeleter> info(
        cupsCopyDestInfo(CUPS_HTTP_DEFAULT, &destination));
    if (!info)
        return usualPrinterResolution;
    ipp_attribute_t* resolution =
        cupsFindDestDefault(CUPS_HTTP_DEFAULT, &destination, info.get(), "printer-resolution");
    if (!resolution)
        return usualPrinterResolution;
    int vertical = 0;
    ipp_res_t units = IPP_RES_PER_INCH;
    const int across = ippGetResolution(resolution, 0, &vertical, &units);
    if (across <= 0)
        return usualPrinterResolution;
    return units == IPP_RES_PER_CM ? int(std::lround(across * 2.54)) : across;
}

} // namespace

QPrinter& Printer()
{
    static QPrinter printer(QPrinter::PrinterResolution);
    return printer;
}

bool PrinterAvailable(const QPrinter& printer)
{
    // Without the system's print support Qt makes every printer a PDF writer,
    // which is no printer until it is given a file.
    if (printer.outputFormat() == QPrinter::NativeFormat)
        return !QPrinterInfo::availablePrinterNames().isEmpty();
    return !printer.outputFileName().isEmpty();
}

bool ReadyForJob(QPrinter& printer)
{
    if (printer.outputFormat() != QPrinter::NativeFormat) {
        printer.setResolution(pdfResolution);
        return true;
    }
    // Qt hands the finished job to the queue without looking at the answer, so
    // a queue that turns jobs away has to be found out before the job starts.
    const Destination destination = destinationOf(printer);
    if (!destination || !acceptsJobs(*destination))
        return false;
    printer.setResolution(resolutionOf(*destination));
    return true;
}
