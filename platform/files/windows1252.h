#pragma once

#include <QByteArray>
#include <QString>

// Text in the Windows western code page, the code page of files written by the
// Windows program.
QString FromWindows1252(const QByteArray& bytes);

// Encodes text in Windows-1252; returns false when a character has no place there.
bool ToWindows1252(const QString& text, QByteArray& bytes);
