#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// The program's errors. Each carries the text shown to the user in the error box.
class Exception : public std::exception
{
public:
    explicit Exception(QString message);
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// A text that cannot be read as a date or a number.
class EConvertError : public Exception
{
    using Exception::Exception;
};

// A settings file that cannot be written.
class EIniFileError : public Exception
{
    using Exception::Exception;
};

// A value outside its allowed range.
class ERangeError : public Exception
{
    using Exception::Exception;
};

// No usable printer, or a print job that failed.
class EPrinterError : public Exception
{
    using Exception::Exception;
};

// A division by zero.
class EZeroDivide : public Exception
{
public:
    EZeroDivide() : Exception(QStringLiteral("Division en virgule flottante par zéro")) {}
};

// A result that is not a number or does not fit an integer.
class EInvalidOp : public Exception
{
public:
    EInvalidOp() : Exception(QStringLiteral("Opération en virgule flottante incorrecte")) {}
};

// The text of the error box: a full stop is added when the message ends with a
// character whose code is above the full stop's (a letter or a digit, say).
QString ErrorBoxText(const QString& message);
