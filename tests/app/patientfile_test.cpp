/*
 * Checks how the window and the patient file exchange state. Most tests write a file, open the
 * window on it, then compare the controls after loading or the file's bytes after saveState. A
 * save rebuilds the file from the controls, so unknown keys disappear, while loading can add chart
 * check marks but does not clear them. The file is Windows-1252 with CR LF line ends, and switches
 * to UTF-8 with a byte order mark when a name needs it.
 */
#include "window_fixture.h"

#include "alignedit.h"
#include "plotvixgraph.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>

namespace {

using PatientFile = WindowTest;

TEST_F(PatientFile, AFileWrittenByTheWindowsProgramIsReadAndWrittenBackByteForByte)
{
    writePatientFile(windowsPatientFile());
    openWindow();
    EXPECT_FALSE(promptSeen);
    EXPECT_EQ(window->indicationComboBox->currentText(),
              QStringLiteral("Prothèse valvulaire mécanique"));
    EXPECT_EQ(window->targetEdit->text(), QStringLiteral("INR entre 2,5 et 3,5 voire 4"));
    EXPECT_EQ(cell(3, 2), QStringLiteral("3,8"));
    EXPECT_EQ(cell(4, 3), QStringLiteral("0 cp"));
    EXPECT_EQ(window->nextTestDateEdit->text(), QStringLiteral("08/02/2005"));
    // Œ exists in Windows-1252 but not in Latin-1, where its byte is a control character, so this
    // title also tells the two encodings apart.
    EXPECT_EQ(window->windowTitle(),
              QStringLiteral("Tromblo 1.0 - Suivi INR de Hélène Dupré-Œuvray"));
    EXPECT_FALSE(window->barChartAction->isChecked());
    EXPECT_TRUE(window->lineChartAction->isChecked());

    // Nothing is edited between loading and saving, so any difference in bytes comes from the
    // reading or writing itself.
    window->saveState();
    EXPECT_EQ(readPatientFile(), windowsPatientFile());
}

TEST_F(PatientFile, EverySectionAndKeyIsWrittenInItsOrderFromWhatTheControlsShow)
{
    writePatientFile(patientFileWith({"2", "2", "2", "2", "2"}));
    openWindow();
    // Ends up as Settings=10: the first digit stands for bars, the second for lines.
    window->barChartAction->setChecked(true);
    window->targetEdit->setText(QStringLiteral("INR entre 2,5 et 3,5"));
    // This date is later than those of rows 3 to 5, yet the row is expected back as INR2: saving
    // keeps the table's order and does not sort by date.
    setCell(2, 1, QStringLiteral("13/12/2004"));
    setCell(2, 2, QStringLiteral("2,5"));
    setCell(2, 3, QStringLiteral("- 1/4 cp"));
    window->patientNameEdit->setText(QStringLiteral("Zoé"));
    window->saveState();
    EXPECT_EQ(readPatientFile(),
              QByteArray("[Default]\r\nSettings=10\r\n"
                         "[Traitement]\r\nIndication=Fibrillation auriculaire\r\n"
                         "[Reference]\r\nValeur=INR entre 2,5 et 3,5\r\n"
                         "[INR1]\r\nDate=01/12/2004\r\nINR=2\r\nPosologie=idem\r\n"
                         "[INR2]\r\nDate=13/12/2004\r\nINR=2,5\r\nPosologie=- 1/4 cp\r\n"
                         "[INR3]\r\nDate=03/12/2004\r\nINR=2\r\nPosologie=idem\r\n"
                         "[INR4]\r\nDate=04/12/2004\r\nINR=2\r\nPosologie=idem\r\n"
                         "[INR5]\r\nDate=05/12/2004\r\nINR=2\r\nPosologie=idem\r\n"
                         "[Prochain]\r\nDate=04/01/2005\r\n"
                         "[Enregistrement]\r\nNom=Zo\xE9\r\n"));
}

TEST_F(PatientFile, AStoredTargetWinsOverTheIndicationShown)
{
    QByteArray file = patientFileWith({"2", "2", "2", "2", "2"});
    // The literal is split after \xE9 because a hex escape takes in all the hex digits that
    // follow, and the "ca" of "canique" would be read as part of it.
    file.replace("Indication=Fibrillation auriculaire",
                 "Indication=Proth\xE8se valvulaire m\xE9" "canique");
    writePatientFile(file);
    openWindow();
    EXPECT_EQ(window->indicationComboBox->currentText(),
              QStringLiteral("Prothèse valvulaire mécanique"));
    // The mechanical valve's own target would be "INR entre 2,5 et 3,5 voire 4". Filling in the
    // indication on loading must not replace the stored text.
    EXPECT_EQ(window->targetEdit->text(), QStringLiteral("INR entre 2 et 3"));
    window->reload();
    // 3.0 is the upper bound for the stored target; the indication's own target would give 3.5.
    EXPECT_EQ(window->chartWidget->value(3, 1), 3.0) << "the stored target decides the range";
}

TEST_F(PatientFile, AKeyAddedByHandIsGoneAfterTheNextSave)
{
    QByteArray file = patientFileWith({"2", "2", "2", "2", "2"});
    file.replace("[Traitement]\r\n", "[Traitement]\r\nNote=ajout\r\n");
    writePatientFile(file);
    openWindow();
    window->saveState();
    EXPECT_FALSE(readPatientFile().contains("Note=ajout"));
}

TEST_F(PatientFile, StoredChartSettingsAddCheckMarksAndNeverRemoveThem)
{
    struct Case
    {
        const char* settings;
        bool barsBefore, linesBefore;
        bool barsAfter, linesAfter;
    };
    // A mark is set afterwards if it was set before or its digit is 1. So "10" with lines already
    // on gives both, and "00" clears nothing. A short text leaves the missing digits without
    // effect, and "x1" still turns lines on.
    const Case cases[] = {
        {"11", false, false, true, true},  {"1", false, false, true, false},
        {"", false, true, false, true},    {"00", true, true, true, true},
        {"01", false, false, false, true}, {"10", false, true, true, true},
        {"x1", false, false, false, true},
    };
    writePatientFile(patientFileWith({"2", "2", "2", "2", "2"}));
    openWindow();
    for (const Case& c : cases) {
        writePatientFile(patientFileWith({"2", "2", "2", "2", "2"}, "INR entre 2 et 3",
                                         QString::fromLatin1(c.settings)));
        // One window serves all the cases, so both marks are set explicitly to wipe out what the
        // previous case left.
        window->barChartAction->setChecked(c.barsBefore);
        window->lineChartAction->setChecked(c.linesBefore);
        window->loadState();
        EXPECT_EQ(window->barChartAction->isChecked(), c.barsAfter) << c.settings;
        EXPECT_EQ(window->lineChartAction->isChecked(), c.linesAfter) << c.settings;
    }
}

TEST_F(PatientFile, LinesChosenThenAnActivationWithAFileSayingBarsStoresBoth)
{
    writePatientFile(patientFileWith({"2", "2", "2", "2", "2"}, "INR entre 2 et 3", "10"));
    openWindow();
    window->showChartAsLines();
    // The reload brings the stored bars back on top of the lines just chosen, which is why the
    // save writes 11 and not 01.
    window->reload();
    window->saveState();
    EXPECT_TRUE(readPatientFile().startsWith("[Default]\r\nSettings=11\r\n"));
}

TEST_F(PatientFile, AMissingSectionEmptiesItsControls)
{
    QByteArray file = patientFileWith({"2", "2", "2", "2", "2"});
    file.replace("[INR3]\r\nDate=03/12/2004\r\nINR=2\r\nPosologie=idem\r\n", "");
    writePatientFile(file);
    openWindow();
    // Row 3 is blanked rather than filled from the next section: row 4 still shows its own value.
    EXPECT_EQ(cell(3, 1), QString());
    EXPECT_EQ(cell(3, 2), QString());
    EXPECT_EQ(cell(3, 3), QString());
    EXPECT_EQ(cell(4, 2), QStringLiteral("2"));
}

TEST_F(PatientFile, ANameWindows1252CannotHoldIsStoredInUtf8AndReadBack)
{
    writePatientFile(patientFileWith({"2", "2", "2", "2", "2"}));
    openWindow();
    window->patientNameEdit->setText(QStringLiteral("Łukasz Żółć"));
    window->saveState();
    // These are the three bytes of the UTF-8 byte order mark. Ł, Ż and ć have no place in
    // Windows-1252.
    EXPECT_TRUE(readPatientFile().startsWith("\xEF\xBB\xBF[Default]"));
    // Without this, the name still in the edit would satisfy the last check even if loading did
    // nothing.
    window->patientNameEdit->clear();
    window->loadState();
    EXPECT_EQ(window->patientNameEdit->text(), QStringLiteral("Łukasz Żółć"));
}

} // namespace
