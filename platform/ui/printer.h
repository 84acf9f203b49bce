#pragma once

class QPrinter;

// The process's current printer: the one the print dialog configures and on
// which every print job of the program is opened.
QPrinter& Printer();

// True when the printer can take a job: a system printer that exists, or a
// file to print into.
bool PrinterAvailable(const QPrinter& printer);

// Readies the printer for a job. The page takes the resolution of the queue
// the printer names, as its print server gives it, so that a length given in
// pixels is that many of the printer's dots; a PDF file measures its page in
// points. False when the queue takes no job now: it rejects jobs, or the print
// server no longer knows it.
bool ReadyForJob(QPrinter& printer);
