// TIniFile held against what the Windows profile functions do with the same
// file and the same calls. The answers were asked of Wine by
// profile_reference/make_expected.py and stand in profile_reference/expected.json;
// where the program keeps to its own rule on purpose, the case says so under
// "program", with the reason.
#include "inifile.h"

#include "windows1252.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

QJsonArray referenceCases()
{
    QFile file(QStringLiteral(PROFILE_REFERENCE));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).array();
}

// The bytes of a file given as its text and the name of its encoding.
QByteArray fileBytes(const QString& text, const QString& encoding)
{
    const struct
    {
        const char* name;
        QStringConverter::Encoding encoding;
    } unicodeForms[] = {{"utf-8-bom", QStringConverter::Utf8},
                        {"utf-16le", QStringConverter::Utf16LE},
                        {"utf-16be", QStringConverter::Utf16BE}};
    for (const auto& form : unicodeForms) {
        if (encoding == QLatin1String(form.name))
            return QStringEncoder(form.encoding, QStringConverter::Flag::WriteBom).encode(text);
    }
    QByteArray bytes;
    EXPECT_TRUE(ToWindows1252(text, bytes)) << text.toStdString();
    return bytes;
}

// What a file holds as shown in a failure: its bytes, or that there is none.
std::string fileState(const QJsonValue& result)
{
    if (result.isNull())
        return "no file";
    const QJsonObject file = result.toObject();
    return fileBytes(file[QLatin1String("text")].toString(),
                     file[QLatin1String("encoding")].toString())
        .toStdString();
}

std::string fileState(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "no file";
    return file.readAll().toStdString();
}

std::vector<std::string> texts(const QJsonArray& values)
{
    std::vector<std::string> result;
    for (const QJsonValue& value : values)
        result.push_back(value.toString().toStdString());
    return result;
}

TEST(IniFileReference, ReadsAndWritesAsTheWindowsProfileFunctions)
{
    const QJsonArray cases = referenceCases();
    ASSERT_FALSE(cases.isEmpty()) << PROFILE_REFERENCE;
    for (const QJsonValue& value : cases) {
        const QJsonObject reference = value.toObject();
        SCOPED_TRACE(reference[QLatin1String("name")].toString().toStdString());
        // What the program gives where it differs on purpose, else what Windows gives.
        const QJsonObject program = reference[QLatin1String("program")].toObject();
        const auto expected = [&](const char* field) {
            const QLatin1String name(field);
            return program.contains(name) ? program[name] : reference[name];
        };

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("t.ini"));
        if (!reference[QLatin1String("file")].isNull()) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(fileBytes(reference[QLatin1String("file")].toString(),
                                 reference[QLatin1String("encoding")].toString()));
        }

        TIniFile ini(path);
        std::vector<std::string> reads;
        for (const QJsonValue& callValue : reference[QLatin1String("calls")].toArray()) {
            const QJsonArray call = callValue.toArray();
            const QString kind = call[0].toString();
            if (kind == QLatin1String("read"))
                reads.push_back(
                    ini.ReadString(call[1].toString(), call[2].toString(), call[3].toString())
                        .toStdString());
            else if (kind == QLatin1String("write"))
                ini.WriteString(call[1].toString(), call[2].toString(), call[3].toString());
            else
                ini.EraseSection(call[1].toString());
        }
        ini.UpdateFile();

        EXPECT_EQ(reads, texts(expected("reads").toArray()));
        EXPECT_EQ(fileState(path), fileState(expected("result")));
    }
}

} // namespace
