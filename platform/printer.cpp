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
    return printer.outputFormat() != QPrinter::NativeFormat ||
           !QPrinterInfo::availablePrinterNames().isEmpty();
}
