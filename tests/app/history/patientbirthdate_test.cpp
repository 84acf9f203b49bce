#include "patientbirthdate.h"

#include "inifile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class PatientBirthDateTest : public ::testing::Test
{
protected:
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("tromblo.ini"));
};

TEST_F(PatientBirthDateTest, IsKeptForThePatientItWasGivenFor)
{
    EXPECT_FALSE(StoredBirthDate(file, QStringLiteral("Jean Test")).isValid());
    StoreBirthDate(file, QStringLiteral("Jean Test"), QDate(1948, 3, 7));
    EXPECT_EQ(StoredBirthDate(file, QStringLiteral("Jean Test")), QDate(1948, 3, 7));
    // After a change of patient, the former one's date is not the new one's;
    // after a correction of his name, it is still his.
    EXPECT_FALSE(StoredBirthDate(file, QStringLiteral("Marie Autre")).isValid());
    EXPECT_EQ(StoredBirthDate(file, QStringLiteral("Jean Test-Martin"), {"Jean Test"}),
              QDate(1948, 3, 7));
    StoreBirthDate(file, QStringLiteral("Jean Test"), QDate());
    EXPECT_FALSE(StoredBirthDate(file, QStringLiteral("Jean Test")).isValid());
}

TEST_F(PatientBirthDateTest, LeavesTheRestOfThePatientFileAsItWas)
{
    {
        TIniFile ini(file);
        ini.WriteString(QStringLiteral("Enregistrement"), QStringLiteral("Nom"),
                        QStringLiteral("Jean Test"));
        ini.WriteString(QStringLiteral("Prochain"), QStringLiteral("Date"),
                        QStringLiteral("20/12/2026"));
        ini.updateFile();
    }
    StoreBirthDate(file, QStringLiteral("Jean Test"), QDate(1948, 3, 7));
    const TIniFile ini(file);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Enregistrement"), QStringLiteral("Nom"), {}),
              QStringLiteral("Jean Test"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Prochain"), QStringLiteral("Date"), {}),
              QStringLiteral("20/12/2026"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Patient"), QStringLiteral("DateNaissance"), {}),
              QStringLiteral("07/03/1948"));
}

TEST_F(PatientBirthDateTest, ADateThatCannotBeReadIsNoDate)
{
    TIniFile ini(file);
    ini.WriteString(QStringLiteral("Patient"), QStringLiteral("Nom"), QStringLiteral("Jean Test"));
    ini.WriteString(QStringLiteral("Patient"), QStringLiteral("DateNaissance"),
                    QStringLiteral("31/02/1948"));
    ini.updateFile();
    EXPECT_FALSE(StoredBirthDate(file, QStringLiteral("Jean Test")).isValid());
}

} // namespace
