#include "inifile.h"

#include "errors.h"
#include "filereading.h"
#include "filewriting.h"
#include "windows1252.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <iterator>
#include <optional>
#include <variant>
#include <vector>

namespace {

constexpr int maxValueLength = 2047;

// The blanks that the profile rules strip around names and values: the ASCII
// white space only, so a no-break space is part of a value.
bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || (c >= QLatin1Char('\t') && c <= QLatin1Char('\r'));
}

QString trimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin).toString();
}

// A value between a pair of the same quotes, double or single, is read
// without them.
QString unquoted(const QString& value)
{
    if (value.size() >= 2 &&
        (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
        value.back() == value.front())
        return value.sliced(1, value.size() - 2);
    return value;
}

// Every line of a section but a blank one is a key: "k=v", "=v", ";k=v" and
// a bare "k" alike; there is no comment syntax. A bare key reads as missing.
struct Entry
{
    QString raw;   // the line as it stands in the file
    QString key;   // blanks around it removed
    QString value; // as it stands after "=", blanks around it removed
    bool hasValue = false;
    bool isEmptyLine() const { return !hasValue && key.isEmpty(); }
    bool isKey(const QString& name) const
    {
        return !isEmptyLine() && key.compare(name, Qt::CaseInsensitive) == 0;
    }
};

struct Section
{
    QString name;   // empty for the lines before the first section
    QString header; // the "[name]" line as it stands
    std::vector<Entry> entries;
};

Entry parseEntry(const QString& line)
{
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0)
        return Entry{line, trimBlanks(line), QString(), false};
    return Entry{line, trimBlanks(QStringView(line).left(equals)),
                 trimBlanks(QStringView(line).sliced(equals + 1)), true};
}

// "[name]" names a section from its first bracket to its last one, so that
// "[a]b]" is the section "a]b"; a line with no closing bracket is no header.
std::optional<QString> sectionName(const QString& line)
{
    const QString trimmed = trimBlanks(line);
    const qsizetype close = trimmed.lastIndexOf(QLatin1Char(']'));
    if (!trimmed.startsWith(QLatin1Char('[')) || close < 1)
        return std::nullopt;
    return trimBlanks(QStringView(trimmed).sliced(1, close - 1));
}

// CR LF, a lone LF and a lone CR each end a line. (Not split by a regular
// expression: it finds nothing in a text with a lone surrogate, which a
// damaged UTF-16 file holds.)
QStringList splitLines(const QString& content)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < content.size(); ++i) {
        if (content[i] != QLatin1Char('\r') && content[i] != QLatin1Char('\n'))
            continue;
        lines << content.mid(start, i - start);
        if (content[i] == QLatin1Char('\r') && i + 1 < content.size() &&
            content[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < content.size())
        lines << content.mid(start);
    return lines;
}

// The default comes back without its trailing blanks (though never empty
// when it was not) and without its quotes.
QString defaultRead(const QString& defaultValue)
{
    qsizetype end = defaultValue.size();
    while (end > 1 && isBlank(defaultValue[end - 1]))
        --end;
    return unquoted(defaultValue.left(end));
}

// A file is in Windows-1252, as the Windows program wrote it, or in a
// Unicode form: UTF-8 or UTF-16 with a byte-order mark, or UTF-16 without one,
// known by its zero bytes, all on the same side of each character (Windows
// reads such files too). The file is written back in the form it came in.
struct TextForm
{
    std::optional<QStringConverter::Encoding> unicode;
    bool byteOrderMark = false;
};

// A settings file larger than this is no file of the program's: it is not
// read (an endless or huge file would take all the memory).
constexpr qint64 maxFileSize = 1024 * 1024;

// The UTF-16 form of text without a byte-order mark: zero bytes in the high
// half of at least half of its characters (a settings file's names, signs and
// line ends are ASCII), and none in the low half. Zero bytes in any other
// order (UTF-32, a binary file, a damaged one) leave the form unknown.
std::optional<QStringConverter::Encoding> utf16WithoutMark(const QByteArray& bytes)
{
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    qsizetype zeroAtEven = 0;
    qsizetype zeroAtOdd = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\0')
            ++(i % 2 == 0 ? zeroAtEven : zeroAtOdd);
    }
    const qsizetype characters = bytes.size() / 2;
    if (zeroAtEven == 0 && zeroAtOdd * 2 >= characters)
        return QStringConverter::Utf16LE;
    if (zeroAtOdd == 0 && zeroAtEven * 2 >= characters)
        return QStringConverter::Utf16BE;
    return std::nullopt;
}

// Windows carries zero bytes along in the text before the first section and
// in lines that are neither a section's name nor a key, and so does the
// program: it writes those lines back byte for byte. A zero byte in a name or
// a value would be read as something else than the file holds.
bool zeroBytesOnlyWhereNothingIsRead(const QByteArray& bytes)
{
    bool inSection = false;
    for (const QByteArray& line : bytes.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        const bool sectionName = trimmed.startsWith('[');
        inSection = inSection || sectionName;
        const bool read = sectionName || (inSection && line.contains('='));
        if (read && line.contains('\0'))
            return false;
    }
    return true;
}

// The form of the bytes, or why they are not read, in French.
std::variant<TextForm, QString> formOf(const QByteArray& bytes, const QString& fileName)
{
    if (bytes.startsWith(QByteArray("\xFF\xFE\0\0", 4)) ||
        bytes.startsWith(QByteArray("\0\0\xFE\xFF", 4)))
        return QStringLiteral("Le fichier %1 est écrit en UTF-32, un codage qui n'est pas lu.")
            .arg(fileName);
    if (const std::optional<QStringConverter::Encoding> marked =
            QStringConverter::encodingForData(bytes))
        return TextForm{marked, true};
    if (!bytes.contains('\0'))
        return TextForm{};
    if (const std::optional<QStringConverter::Encoding> utf16 = utf16WithoutMark(bytes))
        return TextForm{utf16, false};
    if (zeroBytesOnlyWhereNothingIsRead(bytes))
        return TextForm{};
    return QStringLiteral("Le fichier %1 contient des octets nuls : ce n'est pas un texte lisible.")
        .arg(fileName);
}

// The text, or nothing when the bytes do not follow their form: writing back
// what was decoded would change them.
std::optional<QString> decode(const QByteArray& bytes, const TextForm& form)
{
    if (!form.unicode)
        return FromWindows1252(bytes);
    QStringDecoder decoder(*form.unicode);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

QByteArray encode(const QString& text, const TextForm& form)
{
    if (form.unicode && !form.byteOrderMark) {
        // Without its mark, the text must still show its form by its zero
        // bytes (a character such as U+0100 breaks the pattern): otherwise
        // it gets the mark, rather than be read back as something else.
        const QByteArray bytes = QStringEncoder(*form.unicode).encode(text);
        if (utf16WithoutMark(bytes) == form.unicode)
            return bytes;
    }
    if (form.unicode)
        return QStringEncoder(*form.unicode, QStringConverter::Flag::WriteBom).encode(text);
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
    TextForm form;
    bool unreadable = false;
    QString refusal;
    bool missing = false;
    bool changed = false;

    void load();
    Section* find(const QString& name);
    QString text() const;
};

void TIniFile::Private::load()
{
    // A missing file reads as empty; but a file that is there and was not read
    // must not be replaced by what little was written.
    const FileContents contents = ReadRegularFile(fileName, maxFileSize);
    unreadable = contents.status != FileContents::Status::Read &&
                 contents.status != FileContents::Status::Missing;
    missing = contents.status == FileContents::Status::Missing;
    refusal = contents.reason;
    if (unreadable)
        return;
    const std::variant<TextForm, QString> found = formOf(contents.bytes, fileName);
    if (const QString* why = std::get_if<QString>(&found)) {
        unreadable = true;
        refusal = *why;
        return;
    }
    form = std::get<TextForm>(found);
    const std::optional<QString> content = decode(contents.bytes, form);
    if (!content) {
        unreadable = true;
        refusal = QStringLiteral("Le fichier %1 n'est pas un texte Unicode valide.").arg(fileName);
        return;
    }
    if (content->isEmpty())
        return;
    sections.push_back(Section{});
    for (const QString& line : splitLines(*content)) {
        if (const std::optional<QString> name = sectionName(line))
            sections.push_back(Section{*name, line, {}});
        else
            sections.back().entries.push_back(parseEntry(line));
    }
}

Section* TIniFile::Private::find(const QString& name)
{
    for (Section& section : sections) {
        if (!section.header.isEmpty() && section.name.compare(name, Qt::CaseInsensitive) == 0)
            return &section;
    }
    return nullptr;
}

QString TIniFile::Private::text() const
{
    QString text;
    for (const Section& section : sections) {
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
    if (const Section* found = d->find(trimBlanks(section))) {
        const QString name = trimBlanks(key);
        for (const Entry& entry : found->entries) {
            if (entry.isKey(name))
                return entry.hasValue ? unquoted(entry.value).left(maxValueLength)
                                      : defaultRead(defaultValue);
        }
    }
    return defaultRead(defaultValue);
}

bool TIniFile::valueExists(const QString& section, const QString& key) const
{
    if (const Section* found = d->find(trimBlanks(section))) {
        const QString name = trimBlanks(key);
        return std::any_of(found->entries.begin(), found->entries.end(),
                           [&](const Entry& entry) { return entry.isKey(name) && entry.hasValue; });
    }
    return false;
}

QString TIniFile::refusal() const
{
    return d->refusal;
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    const QString sectionName = trimBlanks(section);
    Section* target = d->find(sectionName);
    if (!target) {
        d->sections.push_back(
            Section{sectionName, QLatin1Char('[') + sectionName + QLatin1Char(']'), {}});
        target = &d->sections.back();
    }
    // A line break would end the line in the middle of the value and start
    // lines of its own (a section header, say): it is stored as a space.
    // A zero character, which no text file holds, is stored as a space too.
    QString oneLine = value;
    oneLine.replace(QChar(0), QLatin1Char(' '));
    oneLine.replace(QLatin1String("\r\n"), QLatin1String(" "));
    oneLine.replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
    oneLine = trimBlanks(oneLine);
    const QString name = trimBlanks(key);
    for (Entry& entry : target->entries) {
        if (entry.isKey(name)) {
            if (!entry.hasValue || entry.value != oneLine) {
                entry = parseEntry(entry.key + QLatin1Char('=') + oneLine);
                d->changed = true;
            }
            return;
        }
    }
    // A new key goes after the last line that is not blank, so that the blank
    // lines separating this section from the next one stay where they were.
    auto position = target->entries.end();
    while (position != target->entries.begin() && std::prev(position)->isEmptyLine())
        --position;
    target->entries.insert(position, parseEntry(name + QLatin1Char('=') + oneLine));
    d->changed = true;
}

void TIniFile::EraseSection(const QString& section)
{
    // The section goes with all its lines; written again, it comes back at
    // the end of the file under the name it is written with. Unlike a read or
    // a write, an erase takes the name as it is given, blanks and all.
    Section* target = d->find(section);
    if (!target) {
        // Windows makes a missing file, empty, even when there is no section
        // to erase.
        d->changed = d->changed || d->missing;
        return;
    }
    d->sections.erase(d->sections.begin() + (target - d->sections.data()));
    d->changed = true;
}

void TIniFile::updateFile()
{
    if (d->unreadable)
        throw EIniFileError(QStringLiteral("Impossible d'écrire dans %1").arg(d->fileName));
    // Nothing changed: the file stays as it is, or missing.
    if (!d->changed)
        return;
    if (!ReplaceFileContents(d->fileName, encode(d->text(), d->form)))
        throw EIniFileError(QStringLiteral("Impossible d'écrire dans %1").arg(d->fileName));
    d->changed = false;
}
