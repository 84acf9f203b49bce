#include "historyreader.h"

#include "filereading.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace {

// Far more than a lifetime of results (a line a day for a century takes some
// 4 MiB): a larger file is no history, and is not taken into memory.
constexpr qint64 maxHistorySize = 64LL * 1024 * 1024;

// One CSV record from position, fields split on ";" outside double quotes, a
// doubled quote inside them standing for one. It is complete only when a
// line end closes it: what follows the last line end was cut short.
struct Record
{
    QStringList fields;
    qsizetype next = 0;
    bool complete = false;
};

Record recordAt(const QString& text, qsizetype position)
{
    Record record;
    QString field;
    bool quoted = false;
    for (qsizetype i = position; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c != QLatin1Char('"'))
                field += c;
            else if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"'))
                field += text.at(++i);
            else
                quoted = false;
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(';')) {
            record.fields << field;
            field.clear();
        } else if (c == QLatin1Char('\n')) {
            if (field.endsWith(QLatin1Char('\r')))
                field.chop(1);
            record.fields << field;
            record.next = i + 1;
            record.complete = true;
            return record;
        } else {
            field += c;
        }
    }
    record.next = text.size();
    return record;
}

std::optional<QDate> historyDate(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(3).toInt(), match.captured(2).toInt(),
                     match.captured(1).toInt());
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

} // namespace

std::optional<QDate> HistoryDateValue(const QString& text)
{
    return historyDate(text);
}

std::optional<double> HistoryInrValue(const QString& text)
{
    QString number = text.trimmed();
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    // Digits with at most one separator: no sign, exponent or group separator
    // stands in an INR that the program wrote.
    static const QRegularExpression form(QStringLiteral("^\\d+(\\.\\d+)?$|^\\d*\\.\\d+$"));
    if (!form.match(number).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(number, &ok);
    if (!ok || !std::isfinite(value) || value <= 0)
        return std::nullopt;
    return value;
}

QList<RecordedResult> RecordedResultsIn(const QByteArray& contents)
{
    const QString text = QString::fromUtf8(contents);
    const int fieldCount = int(InrHistory::columnNames().size());
    QList<RecordedResult> results;
    qsizetype position = 0;
    while (position < text.size()) {
        const Record record = recordAt(text, position);
        const QStringList& fields = record.fields;
        std::optional<QDate> date;
        std::optional<double> inr;
        // The next appending ends a line cut short with a line end of its
        // own: cut inside its last field, the line shows by a next-test date
        // that is no date.
        if (record.complete && fields.size() == fieldCount &&
            (fields[5].isEmpty() || historyDate(fields[5]))) {
            date = historyDate(fields[0]);
            inr = HistoryInrValue(fields[1]);
        }
        if (date && inr) {
            results.append(
                {*date, *inr, {fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]}});
            position = record.next;
        } else {
            // A line cut short inside quotes would take the lines after it into
            // its field: the next line starts afresh.
            const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), position);
            position = lineEnd < 0 ? text.size() : lineEnd + 1;
        }
    }
    return results;
}

std::optional<QList<RecordedResult>> ReadHistory(const InrHistory& history)
{
    const FileContents contents = ReadRegularFile(history.fileName(), maxHistorySize);
    switch (contents.status) {
    case FileContents::Status::Read:
        return RecordedResultsIn(contents.bytes);
    case FileContents::Status::Missing:
        return QList<RecordedResult>();
    case FileContents::Status::Refused:
    case FileContents::Status::Unreadable:
        break;
    }
    return std::nullopt;
}
