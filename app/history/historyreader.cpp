#include "historyreader.h"

#include "filereading.h"
#include "patientname.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// Far more than a lifetime of results (a line a day for a century takes some
// 4 MiB): a larger file is no history, and is not taken into memory.
constexpr qint64 maxHistorySize = 64LL * 1024 * 1024;

// One line of the file split into its fields on ";" outside double quotes, a
// doubled quote inside them standing for one. A quote still open at the end
// means the line was cut short inside it.
struct Record
{
    QStringList fields;
    bool quoteOpen = false;
    bool lastFieldQuoted = false;
    bool strayLineEnd = false; // a "\r" that ends no line, which no result holds
};

Record recordOf(QStringView line)
{
    Record record;
    QString field;
    bool quoted = false;
    bool fieldQuoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == QLatin1Char('\r'))
            record.strayLineEnd = true;
        if (quoted) {
            if (c != QLatin1Char('"'))
                field += c;
            else if (i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"'))
                field += line.at(++i);
            else
                quoted = false;
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            fieldQuoted = true;
        } else if (c == QLatin1Char(';')) {
            record.fields << field;
            field.clear();
            fieldQuoted = false;
        } else {
            field += c;
        }
    }
    record.fields << field;
    record.quoteOpen = quoted;
    record.lastFieldQuoted = fieldQuoted;
    return record;
}

constexpr int resultFields = 6; // the files from before the patient's column
constexpr int fieldsWithPatient = resultFields + 1;

bool isHeader(const Record& record)
{
    const QStringList& names = InrHistory::columnNames();
    return (record.fields.size() == resultFields || record.fields.size() == fieldsWithPatient) &&
           record.fields.mid(0, resultFields) == names;
}

std::optional<RecordedResult> resultOf(const Record& record)
{
    const QStringList& fields = record.fields;
    if (record.quoteOpen || record.strayLineEnd ||
        (fields.size() != resultFields && fields.size() != fieldsWithPatient))
        return std::nullopt;
    // Cut short in its last field, a line shows by a next-test date that is
    // no date, or by a patient that lost its quotes.
    if (fields.size() == fieldsWithPatient && !record.lastFieldQuoted)
        return std::nullopt;
    if (!fields[5].isEmpty() && !HistoryDateValue(fields[5]))
        return std::nullopt;
    const std::optional<QDate> date = HistoryDateValue(fields[0]);
    const std::optional<double> inr = HistoryInrValue(fields[1]);
    if (!date || !inr)
        return std::nullopt;
    return RecordedResult{*date,
                          *inr,
                          {fields[0], fields[1], fields[2], fields[3], fields[4], fields[5],
                           fields.value(resultFields)}};
}

} // namespace

std::optional<QDate> HistoryDateValue(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(3).toInt(), match.captured(2).toInt(),
                     match.captured(1).toInt());
    if (!IsPlausibleResultDate(date))
        return std::nullopt;
    return date;
}

bool IsPlausibleResultDate(const QDate& date)
{
    return date.isValid() && date.year() >= PlausibleYears::first &&
           date.year() <= PlausibleYears::last;
}

std::optional<double> HistoryInrValue(const QString& text)
{
    QString number = text.trimmed();
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    // What the INR field takes: digits with at most one separator, which may
    // stand first or last ("3," is 3). No sign, exponent or group separator
    // stands in an INR that the program wrote.
    static const QRegularExpression form(QStringLiteral("^\\d+\\.?\\d*$|^\\.\\d+$"));
    // A lone "0" is the INR of an empty row of the follow-up table, on which
    // the advice is never asked.
    if (!form.match(number).hasMatch() || number == QLatin1String("0"))
        return std::nullopt;
    if (number.endsWith(QLatin1Char('.')))
        number.chop(1);
    bool ok = false;
    const double value = QLocale::c().toDouble(number, &ok);
    // The advice takes no INR of 100 or more.
    constexpr double impossibleInr = 100.0;
    if (!ok || !std::isfinite(value) || value < 0 || value >= impossibleInr)
        return std::nullopt;
    return value;
}

QList<RecordedResult> RecordedResultsIn(const QByteArray& contents, int* unreadableLines)
{
    const QString text = QString::fromUtf8(contents);
    QList<RecordedResult> results;
    int unreadable = 0;
    qsizetype position = 0;
    while (position < text.size()) {
        const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), position);
        // What follows the last line end was cut short.
        const bool complete = lineEnd >= 0;
        QStringView line =
            QStringView(text).mid(position, (complete ? lineEnd : text.size()) - position);
        position = complete ? lineEnd + 1 : text.size();
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty())
            continue;
        const Record record = recordOf(line);
        const std::optional<RecordedResult> result = complete ? resultOf(record) : std::nullopt;
        if (result)
            results.append(*result);
        else if (!isHeader(record))
            ++unreadable;
    }
    if (unreadableLines)
        *unreadableLines = unreadable;
    return results;
}

QList<RecordedResult> ResultsOfPatient(const QList<RecordedResult>& results, const QString& name,
                                       const QStringList& formerNames)
{
    QList<RecordedResult> own;
    for (const RecordedResult& result : results) {
        const QString& whose = result.texts.patientName;
        if (whose.isEmpty() || SamePatientName(whose, name) ||
            std::any_of(formerNames.begin(), formerNames.end(),
                        [&whose](const QString& former) { return SamePatientName(whose, former); }))
            own.append(result);
    }
    return own;
}

std::optional<QList<RecordedResult>> ReadHistory(const InrHistory& history, int* unreadableLines)
{
    const FileContents contents = ReadRegularFile(history.fileName(), maxHistorySize);
    switch (contents.status) {
    case FileContents::Status::Read:
        return RecordedResultsIn(contents.bytes, unreadableLines);
    case FileContents::Status::Missing:
        return QList<RecordedResult>();
    case FileContents::Status::Refused:
    case FileContents::Status::Unreadable:
        break;
    }
    return std::nullopt;
}
