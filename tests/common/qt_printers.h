#pragma once

#include <QSize>
#include <QString>

#include <ostream>

// Lets GoogleTest show a QString as its text in failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// Lets GoogleTest show a QSize as width x height rather than as its bytes.
inline void PrintTo(const QSize& size, std::ostream* out)
{
    *out << size.width() << 'x' << size.height();
}
