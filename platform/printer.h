#pragma once

class QPrinter;

// The process's current printer: the one the print dialog configures and on
// which every print job of the program is opened. Made on first use, at the
// printer's own resolution.
QPrinter& Printer();

// True when the printer can take a job: it writes to a file, or the system
// has at least one printer.
bool PrinterAvailable(const QPrinter& printer);
