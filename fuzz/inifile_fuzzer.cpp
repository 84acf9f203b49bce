// Bytes in as a patient file: every section and key that the file names is
// read; then, as every save does, a section is erased before keys are
// written, saved and read back, which must give what was written, leave the
// sections of other names reading as they did, and every other key reading as
// it did after the erase.
//
// The file goes to the temporary folder (TMPDIR; a memory file system such as
// /dev/shm keeps the saves fast).
#include "errors.h"
#include "inifile.h"
#include "windows1252.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <algorithm>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <unistd.h>
#include <utility>

namespace {

// More names than this adds reads, not new paths.
constexpr int maxNames = 24;

const QString& scratchFile()
{
    static const QString name =
        QDir::temp().filePath(QStringLiteral("inifile_fuzzer_%1.ini").arg(getpid()));
    return name;
}

// A broken promise stops the run, saying which one.
void fail(const char* promise)
{
    fprintf(stderr, "inifile_fuzzer: %s\n", promise);
    abort();
}

#define CHECK(condition) ((condition) ? void() : fail(#condition))

QString text(const QByteArray& bytes)
{
    const auto form = QStringConverter::encodingForData(bytes);
    return form ? QStringDecoder(*form).decode(bytes) : FromWindows1252(bytes);
}

// The names the file holds, found as a reader of the file would guess them:
// what stands between brackets, and what stands before '=' or alone on a line.
struct Names
{
    QStringList sections{QString()};
    QStringList keys{QStringLiteral("absente")};
};

Names namesIn(const QString& content)
{
    Names names;
    for (const QString& line :
         QString(content).replace(QLatin1Char('\r'), QLatin1Char('\n')).split(QLatin1Char('\n'))) {
        const qsizetype open = line.indexOf(QLatin1Char('['));
        const qsizetype close = line.lastIndexOf(QLatin1Char(']'));
        if (open >= 0 && close > open && names.sections.size() < maxNames)
            names.sections << line.mid(open + 1, close - open - 1);
        if (names.keys.size() < maxNames)
            names.keys << line.left(line.indexOf(QLatin1Char('=')));
    }
    return names;
}

using Reads = std::map<std::pair<QString, QString>, QString>;

Reads readAll(const TIniFile& ini, const Names& names)
{
    Reads reads;
    for (const QString& section : names.sections) {
        for (const QString& key : names.keys) {
            const QString value = ini.ReadString(section, key, QStringLiteral("défaut"));
            CHECK(value.size() <= 2047);
            CHECK(!value.contains(QLatin1Char('\r')) && !value.contains(QLatin1Char('\n')));
            reads[{section, key}] = value;
        }
    }
    return reads;
}

// Says where two rounds of reads first differ.
bool sameReads(const Reads& reads, const Reads& expected)
{
    for (const auto& [name, value] : expected) {
        if (reads.at(name) != value) {
            fprintf(stderr, "[%s] %s: read \"%s\", expected \"%s\"\n", qPrintable(name.first),
                    qPrintable(name.second), qPrintable(reads.at(name)), qPrintable(value));
            return false;
        }
    }
    return true;
}

// A name the program could write: on one line, with no blanks around it; a key
// holds no '=' and does not look like a section header.
bool writableName(const QString& name, bool isKey)
{
    if (name.contains(QLatin1Char('\r')) || name.contains(QLatin1Char('\n')) ||
        name.contains(QChar(0)) || name != name.trimmed() || !name.isValidUtf16())
        return false;
    return !isKey || (!name.isEmpty() && !name.contains(QLatin1Char('=')) &&
                      !name.startsWith(QLatin1Char('[')));
}

// A value that reads back as it is written: on one line, no blanks around it,
// not between quotes, no zero character, nothing that no encoding can hold.
QString writableValue(QString value)
{
    value.replace(QLatin1Char('\r'), QLatin1Char('.')).replace(QLatin1Char('\n'), QLatin1Char('.'));
    value.replace(QChar(0), QLatin1Char('.'));
    value = value.trimmed();
    if (!value.isValidUtf16())
        return QStringLiteral("valeur");
    if (value.size() >= 2 &&
        (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')))
        value.prepend(QLatin1Char('.'));
    return value;
}

// The name a read or a write looks up: without the ASCII blanks around it.
QString lookedUp(QString name)
{
    const auto isBlank = [](QChar c) {
        return c == QLatin1Char(' ') || (c >= QLatin1Char('\t') && c <= QLatin1Char('\r'));
    };
    while (!name.isEmpty() && isBlank(name.back()))
        name.chop(1);
    while (!name.isEmpty() && isBlank(name.front()))
        name.remove(0, 1);
    return name;
}

bool sameName(const QString& asked, const QString& written)
{
    return lookedUp(asked).compare(written, Qt::CaseInsensitive) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    {
        QFile file(scratchFile());
        CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        CHECK(file.write(bytes) == bytes.size());
    }
    const QString content = text(bytes);
    const Names names = namesIn(content);
    Reads expected;
    {
        TIniFile ini(scratchFile());
        expected = readAll(ini, names);
        // Bytes that would not come back as they were are neither read nor
        // ever written over.
        if (!ini.refusal().isEmpty()) {
            for (const auto& [name, read] : expected)
                CHECK(read == QStringLiteral("défaut"));
            ini.WriteString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("v"));
            bool refused = false;
            try {
                ini.updateFile();
            } catch (const EIniFileError&) {
                refused = true;
            }
            CHECK(refused);
            QFile file(scratchFile());
            CHECK(file.open(QIODevice::ReadOnly) && file.readAll() == bytes);
            QFile::remove(scratchFile());
            return 0;
        }

        const auto erased =
            std::find_if(names.sections.begin(), names.sections.end(), [](const QString& name) {
                return !name.isEmpty() && writableName(name, false);
            });
        if (erased != names.sections.end()) {
            ini.EraseSection(*erased);
            const Reads afterErase = readAll(ini, names);
            Reads others;
            for (const auto& [name, value] : expected) {
                if (!sameName(name.first, *erased))
                    others[name] = value;
            }
            CHECK(sameReads(afterErase, others));
            expected = afterErase;
        }

        // A few of the file's own names get a value taken from the file, or one
        // that Windows-1252 cannot hold.
        const QString values[] = {writableValue(content.left(40)),
                                  QStringLiteral("Hélène Ἀλέξανδρος"),
                                  writableValue(content.right(40))};
        int writes = 0;
        for (const QString& section : names.sections) {
            for (const QString& key : names.keys) {
                if (writes == 3 || !writableName(section, false) || !writableName(key, true))
                    continue;
                const QString& value = values[writes++];
                ini.WriteString(section, key, value);
                CHECK(ini.ReadString(section, key, QString()) == value);
                for (auto& [name, read] : expected) {
                    if (sameName(name.first, section) && sameName(name.second, key))
                        read = value;
                }
            }
        }
        try {
            ini.updateFile();
        } catch (const EIniFileError&) {
            fail("updateFile() threw");
        }
        CHECK(sameReads(readAll(ini, names), expected));
    }
    const TIniFile again(scratchFile());
    CHECK(sameReads(readAll(again, names), expected));
    QFile::remove(scratchFile());
    return 0;
}
