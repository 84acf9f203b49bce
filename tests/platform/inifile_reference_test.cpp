// TIniFile held against what the Windows profile functions do with the same
// file and the same calls. The answers were asked of Wine by
// profile_reference/make_expected.py and stand in profile_reference/expected.json;
// where the program keeps to its own rule on purpose, the case says so under
// "program", with the reason.
#include "inifile.h"

#include "test_names.h"
#include "windows1252.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>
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
        ini.updateFile();

        EXPECT_EQ(reads, texts(expected("reads").toArray()));
        EXPECT_EQ(fileState(path), fileState(expected("result")));
    }
}

// What Wine's conformance tests of the profile functions
// (dlls/kernel32/tests/profile.c) expect of Windows, told as calls on a file
// and what they give. One object makes all the calls of a fact and writes the
// file once; the profile functions write at each call, to the same end.
struct ProfileCall
{
    enum Kind
    {
        Read,
        Write,
        Erase
    } kind;
    QString section;
    QString key;
    QString value; // the default of a read
};

struct ProfileFact
{
    const char* name;
    std::optional<QByteArray> file; // none: there is no file
    std::vector<ProfileCall> calls;
    std::vector<std::string> reads;
    std::optional<QByteArray> result; // none: there is still no file
};

void PrintTo(const ProfileFact& fact, std::ostream* out)
{
    *out << fact.name;
}

ProfileCall read(const char* section, const char* key, const char* defaultValue)
{
    return {ProfileCall::Read, QString::fromUtf8(section), QString::fromUtf8(key),
            QString::fromUtf8(defaultValue)};
}

ProfileCall write(const char* section, const char* key, const char* value)
{
    return {ProfileCall::Write, QString::fromUtf8(section), QString::fromUtf8(key),
            QString::fromUtf8(value)};
}

ProfileCall erase(const char* section)
{
    return {ProfileCall::Erase, QString::fromUtf8(section), {}, {}};
}

// The file that the string reads are tried on, with each of its line ends.
QByteArray readingFile(const char* end)
{
    return QByteArray("[section1]") + end + "name1=val1" + end + "name2=\"val2\"" + end + "name3" +
           end + "name4=a" + end + "[section2]" + end;
}

std::vector<ProfileCall> stringReads()
{
    return {read("", "name1", "default"),
            read("notasection", "name1", "default"),
            read("", "name1", ""),
            read("", "name1", "default  "),
            read("", "name1", "one two  "),
            read("", "name1", "one two"),
            read("section1", "", "default"),
            read("section1", "notakey", "default"),
            read("section1", "", ""),
            read("section1", "", "default  "),
            read("section1", "name4", "default"),
            read("section1", "name2", "default"),
            read("section1", "NaMe1", "default"),
            read("section1", "name1", "default"),
            read("section2", "DoesntExist", "")};
}

const std::vector<std::string> stringReadResults = {
    "default", "default", "",  "default", "one two", "one two", "default", "default",
    "",        "default", "a", "val2",    "val1",    "val1",    ""};

// Written with the NUL that ends the text, as the Windows test writes it.
QByteArray emptyNamesFile()
{
    static const char text[] =
        "\r\nkey=val_no_section\r\n[]\r\nkey=val_e_section\r\n[s]\r\n=val_no_key\r\n[t]\r\n";
    return QByteArray(text, sizeof text);
}

const QByteArray builtUp = "[App1]\r\nkey1=string1\r\nkey2=string2\r\nkey3=string3\r\n"
                           "[App2]\r\nkey4=string4\r\n";

const ProfileFact profileFacts[] = {
    {"string_reads_crlf", readingFile("\r\n"), stringReads(), stringReadResults,
     readingFile("\r\n")},
    {"string_reads_cr_only", readingFile("\r"), stringReads(), stringReadResults,
     readingFile("\r")},
    {"read_of_a_missing_file_gives_the_default",
     std::nullopt,
     {read("section1", "name1", "default")},
     {"default"},
     std::nullopt},
    {"empty_section_and_key_names_find_empty_names",
     emptyNamesFile(),
     {read("", "key", ""), read("s", "", "")},
     {"val_e_section", "val_no_key"},
     emptyNamesFile()},
    {"line_feeds_alone_end_lines",
     QByteArray("[Test]\nProfileInt=123\n"),
     {read("Test", "ProfileInt", "0")},
     {"123"},
     QByteArray("[Test]\nProfileInt=123\n")},
    {"empty_value_written_to_a_missing_file",
     std::nullopt,
     {write("App", "key", "")},
     {},
     QByteArray("[App]\r\nkey=\r\n")},
    {"value_written_to_a_missing_file",
     std::nullopt,
     {write("App", "key", "string")},
     {},
     QByteArray("[App]\r\nkey=string\r\n")},
    {"erase_of_a_section_of_a_missing_file_leaves_an_empty_file",
     std::nullopt,
     {erase("App")},
     {},
     QByteArray("")},
    {"sections_and_keys_added_in_turn",
     QByteArray(""),
     {write("App1", "key1", "string1"), write("App1", "key2", "string2"),
      write("App1", "key3", "string3"), write("App2", "key4", "string4"),
      write("App3", "key5", "string5")},
     {},
     builtUp + "[App3]\r\nkey5=string5\r\n"},
    {"erased_sections_go_with_their_keys",
     builtUp + "[App3]\r\nkey5=string5\r\n",
     {erase("App1")},
     {},
     QByteArray("[App2]\r\nkey4=string4\r\n[App3]\r\nkey5=string5\r\n")},
    {"sections_erased_in_turn",
     builtUp + "[App3]\r\nkey5=string5\r\n",
     {erase("App1"), erase("App2")},
     {},
     QByteArray("[App3]\r\nkey5=string5\r\n")},
    {"nul_bytes_before_the_first_section_are_kept",
     QByteArray("Data \0 before \0 first \0 section", 31),
     {write("section1", "key1", "string1")},
     {},
     QByteArray("Data \0 before \0 first \0 section\r\n[section1]\r\nkey1=string1\r\n", 59)},
};

class IniFileProfileFact : public ::testing::TestWithParam<ProfileFact>
{
};

TEST_P(IniFileProfileFact, DoesAsWindowsProfileFunctions)
{
    const ProfileFact& fact = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.ini"));
    if (fact.file) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(*fact.file);
    }
    TIniFile ini(path);
    std::vector<std::string> reads;
    for (const ProfileCall& call : fact.calls) {
        if (call.kind == ProfileCall::Read)
            reads.push_back(ini.ReadString(call.section, call.key, call.value).toStdString());
        else if (call.kind == ProfileCall::Write)
            ini.WriteString(call.section, call.key, call.value);
        else
            ini.EraseSection(call.section);
    }
    ini.updateFile();
    EXPECT_EQ(reads, fact.reads);
    EXPECT_EQ(fileState(path), fact.result ? fact.result->toStdString() : "no file");
}

INSTANTIATE_TEST_SUITE_P(Facts, IniFileProfileFact, ::testing::ValuesIn(profileFacts),
                         ByCaseName());

} // namespace
