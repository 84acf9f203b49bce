#include "printer.h"

#include <QLibrary>
#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>

#include <cmath>
#include <memory>
#include <optional>

namespace {

// A PDF file's own unit is the point, 72 to the inch.
constexpr int pdfResolution = 72;
// What the print server itself assumes of a driver that names no resolution.
constexpr int usualPrinterResolution = 300;

// The print server's client library, loaded at the first print: the program
// starts without it and the nineteen libraries it brings along.
struct CupsCalls
{
    decltype(&cupsGetNamedDest) getNamedDest = nullptr;
    decltype(&cupsFreeDests) freeDests = nullptr;
    decltype(&cupsGetOption) getOption = nullptr;
    decltype(&cupsCopyDestInfo) copyDestInfo = nullptr;
    decltype(&cupsFreeDestInfo) freeDestInfo = nullptr;
    decltype(&cupsFindDestDefault) findDestDefault = nullptr;
    decltype(&ippGetResolution) getResolution = nullptr;
};

template <typename Function> bool resolve(QLibrary& library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(library.resolve(name));
    return function != nullptr;
}

// Null when the library or one of its functions is missing.
const CupsCalls* cups()
{
    static const std::optional<CupsCalls> calls = []() -> std::optional<CupsCalls> {
        QLibrary library(QStringLiteral("cups"), 2);
        CupsCalls found;
        if (resolve(library, "cupsGetNamedDest", found.getNamedDest) &&
            resolve(library, "cupsFreeDests", found.freeDests) &&
            resolve(library, "cupsGetOption", found.getOption) &&
            resolve(library, "cupsCopyDestInfo", found.copyDestInfo) &&
            resolve(library, "cupsFreeDestInfo", found.freeDestInfo) &&
            resolve(library, "cupsFindDestDefault", found.findDestDefault) &&
            resolve(library, "ippGetResolution", found.getResolution))
            return found; // the library stays loaded: QLibrary does not unload on destruction
        return std::nullopt;
    }();
    return calls ? &*calls : nullptr;
}

struct DestinationDeleter
{
    const CupsCalls* calls;
    void operator()(cups_dest_t* destination) const { calls->freeDests(1, destination); }
};
using Destination = std::unique_ptr<cups_dest_t, DestinationDeleter>;

struct DestinationInfoDeleter
{
    const CupsCalls* calls;
    void operator()(cups_dinfo_t* info) const { calls->freeDestInfo(info); }
};

// The queue as its print server describes it now; null when the server does
// not know it or cannot be reached.
Destination destinationOf(const CupsCalls& calls, const QPrinter& printer)
{
    // Qt names an instance of a queue (its own set of options) "queue/instance".
    const QByteArray queue = printer.printerName().section(u'/', 0, 0).toLocal8Bit();
    const QByteArray instance = printer.printerName().section(u'/', 1).toLocal8Bit();
    return Destination(calls.getNamedDest(CUPS_HTTP_DEFAULT, queue.constData(),
                                          instance.isEmpty() ? nullptr : instance.constData()),
                       DestinationDeleter{&calls});
}

bool acceptsJobs(const CupsCalls& calls, const cups_dest_t& destination)
{
    const char* accepting =
        calls.getOption("printer-is-accepting-jobs", destination.num_options, destination.options);
    return qstrcmp(accepting, "false") != 0;
}

// The queue's default resolution in dots per inch, across the page.
int resolutionOf(const CupsCalls& calls, cups_dest_t& destination)
{
    const std::unique_ptr<cups_dinfo_t, DestinationInfoDeleter> info(
        calls.copyDestInfo(CUPS_HTTP_DEFAULT, &destination), DestinationInfoDeleter{&calls});
    if (!info)
        return usualPrinterResolution;
    ipp_attribute_t* resolution =
        calls.findDestDefault(CUPS_HTTP_DEFAULT, &destination, info.get(), "printer-resolution");
    if (!resolution)
        return usualPrinterResolution;
    int vertical = 0;
    ipp_res_t units = IPP_RES_PER_INCH;
    const int across = calls.getResolution(resolution, 0, &vertical, &units);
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
    // Without the print server's library no queue can be asked: Qt's own
    // print support needs it as well, so there is no queue to print on.
    const CupsCalls* calls = cups();
    if (!calls)
        return false;
    const Destination destination = destinationOf(*calls, printer);
    if (!destination || !acceptsJobs(*calls, *destination))
        return false;
    printer.setResolution(resolutionOf(*calls, *destination));
    return true;
}
