#include "errors.h"
#include "inifile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QString fixture(const char* name)
{
    return QStringLiteral(TROMBLO_FIXTURES "/app/") + QLatin1String(name);
}

class IniFileTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }
};

TEST_F(IniFileTest, ReadsAWindowsFileWithItsAccentsAndCaseInsensitiveNames)
{
    TIniFile ini(fixture("Tromblo-windows.ini"));
    EXPECT_EQ(ini.ReadString("Traitement", "Indication", ""),
              QStringLiteral("Prothèse valvulaire mécanique"));
    EXPECT_EQ(ini.ReadString("ENREGISTREMENT", "nom", ""), QStringLiteral("Hélène Dupré-Œuvray"));
    EXPECT_EQ(ini.ReadString("INR3", "Posologie", ""), QStringLiteral("- 1/4 cp"));
    EXPECT_EQ(ini.ReadString("INR3", "Absent", "def"), QStringLiteral("def"));
    EXPECT_EQ(ini.ReadString("Absente", "Date", "def"), QStringLiteral("def"));
}

TEST_F(IniFileTest, AMissingFileReadsAsDefaultsAndIsCreatedByTheFirstSave)
{
    TIniFile ini(path("new.ini"));
    EXPECT_EQ(ini.ReadString("Default", "Settings", "x"), QStringLiteral("x"));
    ini.WriteString("Default", "Settings", "00");
    ini.WriteString("Traitement", "Indication", "Fibrillation auriculaire");
    ini.UpdateFile();
    EXPECT_EQ(readAll(path("new.ini")),
              QByteArray("[Default]\r\nSettings=00\r\n[Traitement]\r\nIndication=Fibrillation "
                         "auriculaire\r\n"));
}

TEST_F(IniFileTest, ErasingThenWritingEverySectionGivesTheWindowsFileBackByteForByte)
{
    const QByteArray original = readAll(fixture("Tromblo-windows.ini"));
    writeAll(path("t.ini"), original);
    {
        TIniFile reader(path("t.ini"));
        TIniFile writer(path("t.ini"));
        const std::pair<const char*, std::vector<const char*>> layout[] = {
            {"Default", {"Settings"}},
            {"Traitement", {"Indication"}},
            {"Reference", {"Valeur"}},
            {"INR1", {"Date", "INR", "Posologie"}},
            {"INR2", {"Date", "INR", "Posologie"}},
            {"INR3", {"Date", "INR", "Posologie"}},
            {"INR4", {"Date", "INR", "Posologie"}},
            {"INR5", {"Date", "INR", "Posologie"}},
            {"Prochain", {"Date"}},
            {"Enregistrement", {"Nom"}}};
        for (const auto& [section, keys] : layout) {
            writer.EraseSection(section);
            for (const char* key : keys)
                writer.WriteString(section, key, reader.ReadString(section, key, ""));
        }
        writer.UpdateFile();
    }
    EXPECT_EQ(readAll(path("t.ini")), original);
}

TEST_F(IniFileTest, ErasingASectionDropsKeysTheProgramDoesNotWriteAndKeepsOtherLines)
{
    writeAll(path("t.ini"), "; notes\r\n[Traitement]\r\nIndication=A\r\nAjout=manuel\r\n\r\n"
                            "[Autre]\r\nCle=garde\r\n");
    TIniFile ini(path("t.ini"));
    ini.EraseSection("traitement");
    EXPECT_EQ(ini.ReadString("Traitement", "Ajout", "-"), QStringLiteral("-"));
    ini.WriteString("Traitement", "Indication", "B");
    ini.EraseSection("Absente");
    ini.UpdateFile();
    EXPECT_EQ(
        readAll(path("t.ini")),
        QByteArray("; notes\r\n[Traitement]\r\nIndication=B\r\n\r\n[Autre]\r\nCle=garde\r\n"));
}

TEST_F(IniFileTest, AnErasedSectionNotWrittenAgainIsGone)
{
    writeAll(path("t.ini"), "[A]\r\nk=1\r\n[B]\r\nk=2\r\n");
    TIniFile ini(path("t.ini"));
    ini.EraseSection("A");
    ini.UpdateFile();
    EXPECT_EQ(readAll(path("t.ini")), QByteArray("[B]\r\nk=2\r\n"));
}

TEST_F(IniFileTest, ReadsUnixLineEndsBlanksAroundValuesAndCutsLongValues)
{
    writeAll(path("t.ini"), "[S]\nk =  valeur avec blancs  \nlong=" + QByteArray(3000, 'a') + "\n");
    TIniFile ini(path("t.ini"));
    EXPECT_EQ(ini.ReadString("S", "K", ""), QStringLiteral("valeur avec blancs"));
    EXPECT_EQ(ini.ReadString("S", "long", "").size(), 2047);
}

TEST_F(IniFileTest, TextOutsideWindows1252MakesAUtf8FileWithAByteOrderMarkThatReadsBack)
{
    const QString name = QStringLiteral("Ἀλέξανδρος Ивановић");
    {
        TIniFile ini(path("t.ini"));
        ini.WriteString("Enregistrement", "Nom", name);
        ini.UpdateFile();
    }
    const QByteArray bytes = readAll(path("t.ini"));
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF[Enregistrement]\r\n"));
    TIniFile again(path("t.ini"));
    EXPECT_EQ(again.ReadString("Enregistrement", "Nom", ""), name);
}

TEST_F(IniFileTest, AFailedSaveReportsTheFullPathAndLeavesNothingHalfWritten)
{
    // A folder standing where the file should be can be neither read nor
    // replaced by a file, whoever runs the test.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("blocked.ini")));
    TIniFile blocked(path("blocked.ini"));
    blocked.WriteString("Default", "Settings", "00");
    try {
        blocked.UpdateFile();
        FAIL() << "no error";
    } catch (const EIniFileError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Impossible d'écrire dans ") + path("blocked.ini"));
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());

    TIniFile missingFolder(path("absent/t.ini"));
    missingFolder.WriteString("A", "k", "v");
    EXPECT_THROW(missingFolder.UpdateFile(), EIniFileError);
}

} // namespace

namespace {

TEST_F(IniFileTest, ALineBreakInAValueStaysOnTheValuesLine)
{
    {
        TIniFile ini(path("t.ini"));
        ini.WriteString("Traitement", "Indication", "Jean\n[INR5]\r\nINR=9\rfin");
        ini.WriteString("INR5", "INR", "2,5");
        ini.UpdateFile();
    }
    EXPECT_EQ(
        readAll(path("t.ini")),
        QByteArray("[Traitement]\r\nIndication=Jean [INR5] INR=9 fin\r\n[INR5]\r\nINR=2,5\r\n"));
    TIniFile again(path("t.ini"));
    EXPECT_EQ(again.ReadString("INR5", "INR", ""), QStringLiteral("2,5"));
}

} // namespace
