#include "inifile.h"

#include "errors.h"
#include "filewriting.h"
#include "windows1252.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

namespace {

constexpr int maxValueLength = 2047;

struct Entry
{
    QString raw;   // the line as it stands in the file
    QString key;   // empty for a line that is not key=value
    QString value; // read value, blanks around it removed
    bool isKey() const { return !key.isEmpty(); }
    bool isBlank() const { return raw.trimmed().isEmpty(); }
};

struct Section
{
    QString name;   // empty for the lines before the first section
    QString header; // the "[name]" line as it stands
    std::vector<Entry> entries;
    bool erased = false;
};

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

Entry parseEntry(const QString& line)
{
    Entry entry{line, QString(), QString()};
    const QString trimmed = line.trimmed();
    const int equals = line.indexOf(QLatin1Char('='));
    if (equals > 0 && !trimmed.startsWith(QLatin1Char(';'))) {
        entry.key = line.left(equals).trimmed();
        entry.value = line.mid(equals + 1).trimmed();
    }
    return entry;
}

// A file with a byte-order mark is in that Unicode form; one without is in
// Windows-1252, as the Windows program wrote it.
using UnicodeForm = std::optional<QStringConverter::Encoding>;

QString decode(const QByteArray& bytes, UnicodeForm form)
{
    return form ? QStringDecoder(*form).decode(bytes) : FromWindows1252(bytes);
}

QByteArray encode(const QString& text, UnicodeForm form)
{
    // Windows writes a file in UTF-16 back in UTF-16, with its byte-order mark.
    if (form && *form != QStringConverter::Utf8)
        return QStringEncoder(*form, QStringConverter::Flag::WriteBom).encode(text);
    QByteArray bytes;
    if (ToWindows1252(text, bytes))
        return bytes;
    return QStringEncoder(QStringConverter::Utf8, QStringConverter::Flag::WriteBom).encode(text);
}

} // namespace

struct TIniFile::Private
{
    QString fileName;
    std::vector<Section> sections;
    UnicodeForm unicodeForm;
    bool unreadable = false;

    void load();
    Section* find(const QString& name);
    QString text() const;
};

void TIniFile::Private::load()
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        // A missing or unreadable file reads as empty; but a file that is there
        // and could not be read must not be replaced by what little was written.
        unreadable = file.exists();
        return;
    }
    const QByteArray bytes = file.readAll();
    unicodeForm = QStringConverter::encodingForData(bytes);
    QString content = decode(bytes, unicodeForm);
    content.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (content.endsWith(QLatin1Char('\n')))
        content.chop(1);
    if (content.isEmpty())
        return;
    sections.push_back(Section{});
    for (const QString& line : content.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1Char('['))) {
            const int close = trimmed.indexOf(QLatin1Char(']'));
            const QString name = trimmed.mid(1, close < 0 ? -1 : close - 1).trimmed();
            sections.push_back(Section{name, line, {}, false});
        } else {
            sections.back().entries.push_back(parseEntry(line));
        }
    }
}

Section* TIniFile::Private::find(const QString& name)
{
    for (Section& section : sections) {
        if (!section.header.isEmpty() && sameName(section.name, name))
            return &section;
    }
    return nullptr;
}

QString TIniFile::Private::text() const
{
    QString text;
    for (const Section& section : sections) {
        const bool hasKeys = std::any_of(section.entries.begin(), section.entries.end(),
                                         [](const Entry& e) { return e.isKey(); });
        if (section.erased && !hasKeys)
            continue; // an erased section that was not written again is gone
        if (!section.header.isEmpty())
            text += section.header + QLatin1String("\r\n");
        for (const Entry& entry : section.entries)
            text += entry.raw + QLatin1String("\r\n");
    }
    return text;
}

TIniFile::TIniFile(const QString& fileName) : d(std::make_unique<Private>())
{
    d->fileName = QFileInfo(fileName).absoluteFilePath();
    d->load();
}

TIniFile::~TIniFile() = default;

QString TIniFile::fileName() const
{
    return d->fileName;
}

QString TIniFile::ReadString(const QString& section, const QString& key,
                             const QString& defaultValue) const
{
    if (const Section* found = d->find(section)) {
        for (const Entry& entry : found->entries) {
            if (entry.isKey() && sameName(entry.key, key))
                return entry.value.left(maxValueLength);
        }
    }
    return defaultValue;
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    Section* target = d->find(section);
    if (!target) {
        d->sections.push_back(
            Section{section, QLatin1Char('[') + section + QLatin1Char(']'), {}, false});
        target = &d->sections.back();
    }
    // A line break would end the line in the middle of the value and start
    // lines of its own (a section header, say): it is stored as a space.
    QString oneLine = value;
    oneLine.replace(QLatin1String("\r\n"), QLatin1String(" "));
    oneLine.replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QString line = key + QLatin1Char('=') + oneLine;
    for (Entry& entry : target->entries) {
        if (entry.isKey() && sameName(entry.key, key)) {
            if (entry.value != oneLine)
                entry = parseEntry(entry.key + QLatin1Char('=') + oneLine);
            return;
        }
    }
    // A new key goes after the last line that is not blank, so that the blank
    // lines separating this section from the next one stay where they were.
    auto position = target->entries.end();
    while (position != target->entries.begin() && std::prev(position)->isBlank())
        --position;
    target->entries.insert(position, parseEntry(line));
}

void TIniFile::EraseSection(const QString& section)
{
    Section* target = d->find(section);
    if (!target)
        return;
    // Keep the trailing blank lines that separate the section from the next,
    // so a section written again stays laid out as before.
    auto firstTrailingBlank = target->entries.end();
    while (firstTrailingBlank != target->entries.begin() &&
           std::prev(firstTrailingBlank)->isBlank())
        --firstTrailingBlank;
    target->entries.erase(target->entries.begin(), firstTrailingBlank);
    target->erased = true;
}

void TIniFile::UpdateFile()
{
    if (d->unreadable || !ReplaceFileContents(d->fileName, encode(d->text(), d->unicodeForm)))
        throw EIniFileError(QStringLiteral("Impossible d'écrire dans %1").arg(d->fileName));
}
