#include "followup.h"

#include "errors.h"
#include "inrhistory.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A follow-up on a patient file of its own, without any window.
class FollowUpModel : public ::testing::Test
{
protected:
    QString patientFile() const { return folder.filePath(QStringLiteral("tromblo.ini")); }

    void write(const QByteArray& bytes) const
    {
        QFile file(patientFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray stored() const
    {
        QFile file(patientFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static QByteArray windowsFile()
    {
        QFile file(QStringLiteral(TROMBLO_FIXTURES "/app/Tromblo-windows.ini"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A follow-up whose newest result is INR 2,5 on 10/12/2004, in the
    // usual target.
    FollowUp withNewest() const
    {
        FollowUp followUp(patientFile(), FormatSettings{});
        followUp.target = QStringLiteral("INR entre 2 et 3");
        followUp.rows[4] = {QStringLiteral("10/12/2004"), QStringLiteral("2,5"),
                            QStringLiteral("idem")};
        return followUp;
    }

    QTemporaryDir folder;
};

TEST_F(FollowUpModel, ReadsAndWritesBackTheWindowsProgramsFileByteForByte)
{
    write(windowsFile());
    FollowUp followUp(patientFile(), FormatSettings{});
    EXPECT_EQ(followUp.load(), std::nullopt);
    EXPECT_EQ(followUp.indication, QStringLiteral("Prothèse valvulaire mécanique"));
    EXPECT_EQ(followUp.target, QStringLiteral("INR entre 2,5 et 3,5 voire 4"));
    EXPECT_EQ(followUp.rows[2].inr, QStringLiteral("3,8"));
    EXPECT_EQ(followUp.rows[3].doseChange, QStringLiteral("0 cp"));
    EXPECT_EQ(followUp.nextTestDate, QStringLiteral("08/02/2005"));
    EXPECT_EQ(followUp.patientName, QStringLiteral("Hélène Dupré-Œuvray"));
    EXPECT_FALSE(followUp.chartStyle.bars);
    EXPECT_TRUE(followUp.chartStyle.lines);
    ASSERT_EQ(followUp.storedResults().size(), 5);
    EXPECT_EQ(followUp.storedResults()[4].sampleDate, QStringLiteral("09/01/2005"));

    followUp.save();
    EXPECT_EQ(stored(), windowsFile());
}

TEST_F(FollowUpModel, WithoutAFileAFreshInstallationStartsAndNothingIsWritten)
{
    FollowUp followUp(patientFile(), FormatSettings{});
    EXPECT_EQ(followUp.load(), std::nullopt);
    EXPECT_EQ(followUp.indication, QStringLiteral("Prévention de la thrombose veineuse"));
    EXPECT_EQ(followUp.target, QStringLiteral("INR entre 2 et 3"));
    for (const FollowUpRow& row : followUp.rows) {
        EXPECT_EQ(row.sampleDate, QStringLiteral("?"));
        EXPECT_EQ(row.inr, QStringLiteral("0"));
        EXPECT_EQ(row.doseChange, QStringLiteral("?"));
        EXPECT_FALSE(row.holdsResult());
    }
    EXPECT_EQ(followUp.nextTestDate, QStringLiteral("?"));
    EXPECT_EQ(followUp.patientName, QString());
    EXPECT_EQ(followUp.newestResult(), std::nullopt);
    EXPECT_FALSE(QFile::exists(patientFile()));
}

TEST_F(FollowUpModel, AStoredChartStyleMarkIsAddedNeverRemoved)
{
    write("[Default]\r\nSettings=01\r\n");
    FollowUp followUp(patientFile(), FormatSettings{});
    followUp.chartStyle.bars = true;
    followUp.load();
    EXPECT_TRUE(followUp.chartStyle.bars);
    EXPECT_TRUE(followUp.chartStyle.lines);
}

TEST_F(FollowUpModel, AFileThatIsNoFollowUpIsSetAsideWithANotice)
{
    write("[Autre]\r\nCle=valeur\r\n");
    FollowUp followUp(patientFile(), FormatSettings{});
    const std::optional<QString> notice = followUp.load();
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->startsWith(QStringLiteral("Le fichier %1 ne contient aucune donnée de "
                                                  "suivi.\nIl est gardé tel quel sous le nom ")
                                       .arg(QDir::toNativeSeparators(patientFile()))));
    EXPECT_FALSE(QFile::exists(patientFile()));
    QFile aside(patientFile() + QStringLiteral(".mis-de-cote"));
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), QByteArray("[Autre]\r\nCle=valeur\r\n"));
    EXPECT_EQ(followUp.target, QStringLiteral("INR entre 2 et 3")) << "a fresh start";
}

TEST_F(FollowUpModel, ATypedResultIsReadWithItsAdviceAndNextTest)
{
    const FollowUp followUp = withNewest();
    EXPECT_EQ(followUp.read(QStringLiteral("13/12/2004"), QString()), std::nullopt);
    EXPECT_EQ(followUp.read(QStringLiteral("13/12/2004"), QStringLiteral("0")), std::nullopt);

    const std::optional<TypedResult> low =
        followUp.read(QStringLiteral("13/12/2004"), QStringLiteral("1,9"));
    ASSERT_TRUE(low);
    EXPECT_EQ(low->sampleDate, QDate(2004, 12, 13));
    EXPECT_EQ(low->inr, 1.9);
    EXPECT_EQ(low->advice.doseChange, QStringLiteral("+ 1/4 cp"));
    EXPECT_EQ(low->nextTestDate, QDate(2004, 12, 16));

    const std::optional<TypedResult> inRange =
        followUp.read(QStringLiteral("13/12/2004"), QStringLiteral("2,5"));
    ASSERT_TRUE(inRange);
    EXPECT_EQ(inRange->nextTestDate, QDate(2005, 1, 12));
}

TEST_F(FollowUpModel, WhatCannotBeAdvisedOnIsRefusedWithItsFrenchMessage)
{
    const FollowUp followUp = withNewest();
    const struct
    {
        const char* date;
        const char* inr;
        bool range; // ERangeError, else EConvertError
        const char* message;
    } cases[] = {
        {"32/12/2004", "", false, "'32/12/2004' n'est pas une date correcte"},
        {"13/12/2004", "3,", false,
         "'3,' n'est pas un INR complet : tapez les chiffres après la virgule, ou effacez la "
         "virgule"},
        {"13/12/2004", "250", true,
         "'250' n'est pas un INR possible : un INR mesuré est inférieur à 100"},
        {"15/12/2199", "2,5", true,
         "'15/12/2199' n'est pas une date de prélèvement possible : l'historique garde les "
         "années 1950 à 2199"},
    };
    for (const auto& c : cases) {
        try {
            followUp.read(QString::fromUtf8(c.date), QString::fromUtf8(c.inr));
            ADD_FAILURE() << "no error for " << c.date << " " << c.inr;
        } catch (const ERangeError& e) {
            EXPECT_TRUE(c.range) << c.inr;
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        } catch (const EConvertError& e) {
            EXPECT_FALSE(c.range) << c.inr;
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
    }
}

TEST_F(FollowUpModel, ResultsOutOfTheOrdinaryAreQuestionedBeforeTheyAreRecorded)
{
    const FollowUp followUp = withNewest();
    const QDate today(2004, 12, 20);
    const struct
    {
        const char* date;
        const char* inr;
        QStringList starts; // the beginning of each question, in order
    } cases[] = {
        {"13/12/2004", "2,4", {}},
        {"13/12/2004", "9", {QStringLiteral("Vous avez tapé un INR de 9.")}},
        {"21/12/2004",
         "2,4",
         {QStringLiteral("La date du prélèvement, le 21/12/2004, est "
                         "postérieure à aujourd'hui, le 20/12/2004")}},
        {"09/12/2004",
         "2,4",
         {QStringLiteral("La date du prélèvement, le 09/12/2004, est "
                         "antérieure à celle du dernier résultat")}},
        {"10/12/2004",
         "2,5",
         {QStringLiteral("Ce résultat, INR 2,5 le 10/12/2004, est déjà le "
                         "dernier du suivi")}},
        {"09/12/2004",
         "0,5",
         {QStringLiteral("Vous avez tapé un INR de 0,5."),
          QStringLiteral("La date du prélèvement, le 09/12/2004, est antérieure")}},
    };
    for (const auto& c : cases) {
        const std::optional<TypedResult> typed =
            followUp.read(QString::fromUtf8(c.date), QString::fromUtf8(c.inr));
        ASSERT_TRUE(typed) << c.date;
        const QStringList questions = followUp.questionsBefore(*typed, today);
        ASSERT_EQ(questions.size(), c.starts.size()) << c.date << " " << c.inr;
        for (qsizetype i = 0; i < questions.size(); ++i)
            EXPECT_TRUE(questions[i].startsWith(c.starts[i])) << questions[i].toStdString();
    }
}

TEST_F(FollowUpModel, ARecordedResultComesInAtTheBottomAndGivesTheHistoryItsLine)
{
    FollowUp followUp = withNewest();
    followUp.patientName = QStringLiteral("Jean Test");
    followUp.rows[0] = {QStringLiteral("01/12/2004"), QStringLiteral("2"), QStringLiteral("idem")};
    followUp.rows[1] = {QStringLiteral("02/12/2004"), QStringLiteral("2,1"),
                        QStringLiteral("idem")};
    const std::optional<TypedResult> typed =
        followUp.read(QStringLiteral("13/12/2004"), QStringLiteral("3,4"));
    ASSERT_TRUE(typed);
    const InrResult line = followUp.record(*typed);
    EXPECT_EQ(followUp.rows[0].inr, QStringLiteral("2,1")) << "the oldest goes";
    EXPECT_EQ(followUp.rows[3].inr, QStringLiteral("2,5"));
    EXPECT_EQ(followUp.rows[4].sampleDate, QStringLiteral("13/12/2004"));
    EXPECT_EQ(followUp.rows[4].inr, QStringLiteral("3,4"));
    EXPECT_EQ(followUp.rows[4].doseChange, QStringLiteral("- 1/4 cp"));
    EXPECT_EQ(followUp.nextTestDate, QStringLiteral("16/12/2004"));
    EXPECT_EQ(followUp.newestResult(), 4);
    EXPECT_EQ(line.sampleDate, QStringLiteral("13/12/2004"));
    EXPECT_EQ(line.inr, QStringLiteral("3,4"));
    EXPECT_EQ(line.advice, typed->advice.text);
    EXPECT_EQ(line.doseChange, QStringLiteral("- 1/4 cp"));
    EXPECT_EQ(line.target, QStringLiteral("INR entre 2 et 3"));
    EXPECT_EQ(line.nextTestDate, QStringLiteral("16/12/2004"));
    EXPECT_EQ(line.patientName, QStringLiteral("Jean Test"));
    EXPECT_FALSE(QFile::exists(patientFile())) << "recording stores nothing";

    EXPECT_TRUE(followUp.recordInHistory(line));
    QFile history(followUp.historyFile());
    ASSERT_TRUE(history.open(QIODevice::ReadOnly));
    EXPECT_TRUE(history.readAll().endsWith(InrHistory::resultLine(line)));
}

TEST_F(FollowUpModel, AClearedRowAndAResetTableHoldNoResult)
{
    FollowUp followUp = withNewest();
    followUp.nextTestDate = QStringLiteral("12/01/2005");
    followUp.rows[3] = followUp.rows[4];
    followUp.clearRow(5);
    EXPECT_FALSE(followUp.rows[4].holdsResult());
    EXPECT_EQ(followUp.newestResult(), 3);
    followUp.resetTable();
    EXPECT_EQ(followUp.newestResult(), std::nullopt);
    EXPECT_EQ(followUp.rows[3].sampleDate, QStringLiteral("?"));
    EXPECT_EQ(followUp.nextTestDate, QStringLiteral("?"));
}

TEST_F(FollowUpModel, TheTreatmentAloneIsStoredWithoutTouchingTheRest)
{
    write(windowsFile());
    FollowUp followUp(patientFile(), FormatSettings{});
    followUp.load();
    followUp.indication = QStringLiteral("Fibrillation auriculaire");
    followUp.target = QStringLiteral("INR entre 2 et 3");
    followUp.rows[4].inr = QStringLiteral("1,1");
    followUp.saveTreatment();
    FollowUp again(patientFile(), FormatSettings{});
    again.load();
    EXPECT_EQ(again.indication, QStringLiteral("Fibrillation auriculaire"));
    EXPECT_EQ(again.target, QStringLiteral("INR entre 2 et 3"));
    EXPECT_EQ(again.rows[4].inr, QStringLiteral("2,9"));
}

} // namespace
