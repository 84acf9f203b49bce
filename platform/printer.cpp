#include "printer.h"

#include <QPrinter>
#include <QPrinterInfo>

QPrinter& Printer()
{
    static QPrinter printer(QPrinter::HighResolution);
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
