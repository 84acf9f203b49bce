#include "keptpatients.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

TEST(KeptPatientFileName, APatientNameNeverBecomesAPath)
{
    const struct
    {
        QString name;
        QString part;
    } cases[] = {
        {QStringLiteral("Marie Dupont"), QStringLiteral("Marie Dupont")},
        {QStringLiteral("Hélène d'Arc-Ἀλέξανδρος"), QStringLiteral("Hélène d'Arc-Ἀλέξανδρος")},
        {QStringLiteral("../../etc/passwd"), QStringLiteral("_.._etc_passwd")},
        {QStringLiteral("..\\..\\boot.ini"), QStringLiteral("_.._boot.ini")},
        {QStringLiteral(".bashrc"), QStringLiteral("bashrc")},
        {QStringLiteral(".."), QStringLiteral("sans nom")},
        {QStringLiteral("  Paul   Martin. "), QStringLiteral("Paul Martin")},
        {QStringLiteral("a\tb\nc\x01"
                        "d\u200Ee"),
         QStringLiteral("a b c_d_e")},
        {QStringLiteral("C:*?\"<>|"), QStringLiteral("C_______")},
        {QString(), QStringLiteral("sans nom")},
        {QString(300, QLatin1Char('x')), QString(60, QLatin1Char('x'))},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeptPatients::fileNamePart(c.name), c.part) << c.name.toStdString();
}

class KeptFollowUps : public ::testing::Test
{
protected:
    QString path(const QString& name) const { return folder.filePath(name); }
    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray read(const QString& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }
    QStringList files() const { return QDir(folder.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir folder;
    const KeptPatients kept{
        {path(QStringLiteral("tromblo.ini")), path(QStringLiteral("tromblo-historique.csv"))}};
};

TEST_F(KeptFollowUps, ANameAlreadyTakenGetsANumberAndNoFileIsReplaced)
{
    // Another Marie's pair, and a file planted at the name of a history alone.
    write(QStringLiteral("tromblo - Marie.ini"), "[Enregistrement]\r\nNom=Marie\r\n");
    write(QStringLiteral("tromblo-historique - Marie (2).csv"), "planted");
    write(QStringLiteral("tromblo.ini"), "[Enregistrement]\r\nNom=marie\r\n");
    write(QStringLiteral("tromblo-historique.csv"), "history");
    EXPECT_EQ(kept.keepCurrent(QStringLiteral("marie")), QString());
    EXPECT_EQ(files(), QStringList({QStringLiteral("tromblo - Marie.ini"),
                                    QStringLiteral("tromblo - marie (3).ini"),
                                    QStringLiteral("tromblo-historique - Marie (2).csv"),
                                    QStringLiteral("tromblo-historique - marie (3).csv")}));
    EXPECT_EQ(read(QStringLiteral("tromblo-historique - Marie (2).csv")), "planted");
    EXPECT_EQ(read(QStringLiteral("tromblo-historique - marie (3).csv")), "history");

    // Each kept follow-up by the name in its file, with its history.
    const QList<KeptPatient> list = kept.list();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].name, QStringLiteral("Marie"));
    EXPECT_EQ(list[1].name, QStringLiteral("marie"));
    EXPECT_EQ(list[1].files.historyFile,
              path(QStringLiteral("tromblo-historique - marie (3).csv")));
}

TEST_F(KeptFollowUps, BringingBackSwapsThePairsAndAPatientWithoutHistoryHasNone)
{
    write(QStringLiteral("tromblo - Marie.ini"), "[Enregistrement]\r\nNom=Marie\r\n");
    write(QStringLiteral("tromblo-historique - Marie.csv"), "Marie's history");
    write(QStringLiteral("tromblo.ini"), "[Enregistrement]\r\nNom=Paul\r\n");
    const std::optional<KeptPatient> marie = kept.find(QStringLiteral("  MARIE "));
    ASSERT_TRUE(marie.has_value());
    EXPECT_EQ(kept.bringBack(*marie, QStringLiteral("Paul")), QString());
    EXPECT_EQ(files(), QStringList({QStringLiteral("tromblo - Paul.ini"),
                                    QStringLiteral("tromblo-historique.csv"),
                                    QStringLiteral("tromblo.ini")}));
    EXPECT_EQ(read(QStringLiteral("tromblo.ini")), "[Enregistrement]\r\nNom=Marie\r\n");
    EXPECT_EQ(read(QStringLiteral("tromblo-historique.csv")), "Marie's history");
    EXPECT_FALSE(kept.find(QStringLiteral("Jeanne")).has_value());
}

TEST_F(KeptFollowUps, AStepThatFailsUndoesTheStepsBeforeItAsUser)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root renames in any folder";
    // The history lies in a folder of its own that takes new names; the
    // patient file's folder takes none.
    QTemporaryDir historyFolder;
    const QString history = historyFolder.filePath(QStringLiteral("tromblo-historique.csv"));
    QFile(history).open(QIODevice::WriteOnly);
    write(QStringLiteral("tromblo.ini"), "[Enregistrement]\r\nNom=Marie\r\n");
    ASSERT_TRUE(
        QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const KeptPatients apart({path(QStringLiteral("tromblo.ini")), history});
    const QString failure = apart.keepCurrent(QStringLiteral("Marie"));
    QFile::setPermissions(folder.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(failure.startsWith(path(QStringLiteral("tromblo.ini")) +
                                   QStringLiteral(" ne peut pas être renommé en ")))
        << failure.toStdString();
    EXPECT_TRUE(QFile::exists(history)) << "the history is back";
    EXPECT_EQ(QDir(historyFolder.path()).entryList(QDir::Files),
              QStringList{QStringLiteral("tromblo-historique.csv")});
    EXPECT_EQ(files(), QStringList{QStringLiteral("tromblo.ini")});
}

} // namespace
