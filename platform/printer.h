#pragma once

class QPrinter;

// The process's current printer: the one the print dialog configures and on
// which every print job of the program is opened. Made on first use, at the
// printer's own resolution.
QPrinter& Printer();

// True when the printer can take a job: a system printer that exists, or a
// file to print into.
bool PrinterAvailable(const QPrinter& printer);
