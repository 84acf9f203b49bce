#include "window_fixture.h"

#include "alignedit.h"
#include "dateedit.h"
#include "dialogs.h"
#include "errors.h"
#include "plotvixgraph.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <functional>
#include <tuple>

namespace {

class Commands : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        writePatientFile(patientFileWith({"2", "2,2", "2,4", "2,6", "2,8"}));
        openWindow();
    }

    QColor adviceBackground() const { return adviceText()->palette().color(QPalette::Base); }

    void type(QWidget* target, int key, const QString& text,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QCoreApplication::sendEvent(target, &press);
    }
};

TEST_F(Commands, AnAdviceShowsItsTextAndColoursShiftsTheTableAndSetsTheNextTest)
{
    advise(QStringLiteral("13/12/2004"), QStringLiteral("1,9"));
    EXPECT_EQ(adviceText()->text(),
              QStringLiteral("Modification de la posologie : + 1/4 cp et vérification INR"));
    EXPECT_EQ(adviceBackground(), QColor(Qt::red));
    EXPECT_EQ(adviceText()->palette().color(QPalette::Text), QColor(Qt::white));
    const QStringList expectedInr{"2,2", "2,4", "2,6", "2,8", "1,9"};
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(cell(r, 2), expectedInr[r - 1]);
    EXPECT_EQ(cell(1, 1), QStringLiteral("02/12/2004")) << "row 2 moved into row 1";
    EXPECT_EQ(cell(5, 1), QStringLiteral("13/12/2004"));
    EXPECT_EQ(cell(5, 3), QStringLiteral("+ 1/4 cp"));
    EXPECT_EQ(nextTestDateEdit()->text(), QStringLiteral("16/12/2004"));
    const QByteArray stored = readPatientFile();
    EXPECT_TRUE(stored.contains("[INR5]\r\nDate=13/12/2004\r\nINR=1,9\r\nPosologie=+ 1/4 cp\r\n"));
    EXPECT_TRUE(stored.contains("[Prochain]\r\nDate=16/12/2004\r\n"));

    advise(QStringLiteral("13/12/2004"), QStringLiteral("2,5"));
    EXPECT_EQ(adviceText()->text(),
              QStringLiteral("Pas de modification de la posologie actuelle d'anticoagulant."));
    EXPECT_EQ(adviceBackground(), ToQColor(clWindow));
    EXPECT_EQ(cell(5, 3), QStringLiteral("idem"));
    EXPECT_EQ(cell(4, 2), QStringLiteral("1,9"));
    EXPECT_EQ(nextTestDateEdit()->text(), QStringLiteral("12/01/2005"));
}

TEST_F(Commands, TheNextTestDateCrossesMonthYearAndLeapDayBoundaries)
{
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"28/02/2004", "1,5", "02/03/2004"}, {"15/12/2004", "2,5", "14/01/2005"},
        {"27/02/2005", "4", "02/03/2005"},   {"26/02/2004", "5", "29/02/2004"},
        {"30/12/2004", "1", "02/01/2005"},   {"31/01/2024", "2", "01/03/2024"},
        {"31/01/2023", "3", "02/03/2023"},
    };
    for (const auto& [date, inr, next] : cases) {
        advise(QString::fromUtf8(date), QString::fromUtf8(inr));
        EXPECT_EQ(nextTestDateEdit()->text(), QString::fromUtf8(next)) << date << " " << inr;
    }
}

TEST_F(Commands, TheHigherTargetUsesItsRange)
{
    chooseIndication(5);
    advise(QStringLiteral("01/12/2004"), QStringLiteral("3,8"));
    EXPECT_EQ(cell(5, 3), QStringLiteral("- 1/4 cp"));
    advise(QStringLiteral("01/12/2004"), QStringLiteral("2,4"));
    EXPECT_EQ(cell(5, 3), QStringLiteral("+ 1/4 cp"));
    advise(QStringLiteral("01/12/2004"), QStringLiteral("3,5"));
    EXPECT_EQ(cell(5, 3), QStringLiteral("idem"));
}

TEST_F(Commands, AnEmptyOrZeroValueDoesNothingButZeroWrittenOtherwiseIsAdvised)
{
    for (const char* text : {"", "0"}) {
        advise(QStringLiteral("13/12/2004"), QString::fromUtf8(text));
        EXPECT_EQ(cell(5, 2), QStringLiteral("2,8")) << text;
        EXPECT_TRUE(adviceText()->text().isEmpty()) << text;
    }
    for (const char* text : {"0,0", "00"}) {
        advise(QStringLiteral("13/12/2004"), QString::fromUtf8(text));
        EXPECT_EQ(cell(5, 2), QString::fromUtf8(text));
        EXPECT_EQ(cell(5, 3), QStringLiteral("+ 1/4 cp"));
    }
}

TEST_F(Commands, ABadDateOrNumberChangesNothingAndStopsWithItsConversionError)
{
    const QByteArray before = readPatientFile();
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"32/12/2004", "2", "'32/12/2004' n'est pas une date correcte"},
        {"xx", "", "'xx' n'est pas une date correcte"},
        {"13/12/2004", "2,,5", "'2,,5' n'est pas une valeur en virgule flottante correcte"},
        {"13/12/2004", ",", "',' n'est pas un INR : tapez la valeur mesurée, par exemple 2,5"},
        {"13/12/2004", "3,",
         "'3,' n'est pas un INR complet : tapez les chiffres après la virgule, ou effacez la "
         "virgule"},
        {"13/12/2004", "2,,",
         "'2,,' n'est pas un INR complet : tapez les chiffres après la virgule, ou effacez la "
         "virgule"},
    };
    for (const auto& [date, inr, message] : cases) {
        try {
            advise(QString::fromUtf8(date), QString::fromUtf8(inr));
            ADD_FAILURE() << "no error for " << date << " " << inr;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(message));
        }
        EXPECT_EQ(cell(5, 2), QStringLiteral("2,8"));
        EXPECT_TRUE(adviceText()->text().isEmpty());
        EXPECT_EQ(nextTestDateEdit()->text(), QStringLiteral("04/01/2005"));
    }
    EXPECT_EQ(readPatientFile(), before);
}

TEST_F(Commands, AnInrNoBloodTestGivesIsRefusedAndAnyRealOneIsAdvised)
{
    const QByteArray before = readPatientFile();
    for (const char* slip : {"99999999999999999999", "250", "100"}) {
        try {
            advise(QStringLiteral("13/12/2004"), QString::fromUtf8(slip));
            ADD_FAILURE() << slip << " was advised";
        } catch (const ERangeError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("'%1' n'est pas un INR possible : un INR mesuré "
                                                  "est inférieur à 100")
                                       .arg(QString::fromUtf8(slip)));
        }
        EXPECT_EQ(cell(5, 2), QStringLiteral("2,8")) << slip;
    }
    EXPECT_EQ(readPatientFile(), before) << "nothing is stored";

    for (const char* high : {"15", "20"}) {
        advise(QStringLiteral("13/12/2004"), QString::fromUtf8(high));
        EXPECT_EQ(cell(5, 3), QStringLiteral("0 cp")) << high;
    }
}

TEST_F(Commands, ASampleDateOfAYearTheHistoryDoesNotKeepIsRefused)
{
    const QByteArray before = readPatientFile();
    // 2,5 is in range: its next test, 30 days on, would fall in 2200.
    for (const char* date : {"31/12/1949", "13/12/2300", "15/12/2199"}) {
        try {
            advise(QString::fromUtf8(date), QStringLiteral("2,5"));
            ADD_FAILURE() << date << " was advised";
        } catch (const ERangeError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("'%1' n'est pas une date de prélèvement "
                                                  "possible : l'historique garde les années "
                                                  "1950 à 2199")
                                       .arg(QString::fromUtf8(date)));
        }
        EXPECT_EQ(cell(5, 2), QStringLiteral("2,8")) << date;
    }
    EXPECT_EQ(readPatientFile(), before) << "nothing is stored";
    advise(QStringLiteral("01/01/1950"), QStringLiteral("2,5"));
    EXPECT_EQ(cell(5, 1), QStringLiteral("01/01/1950"));
}

// The command is a slot: run through Qt's own delivery (a signal, a queued
// call), an error must end in the error box there, never travel back up.
TEST_F(Commands, TheAdviceCommandShowsWhatStopsOrFollowsItAndNothingLeavesIt)
{
    const struct
    {
        const char* what;
        const char* inr;
        bool historyBlocked;
        QString message;
        const char* storedRow;
    } cases[] = {
        {"an unfinished INR", "3,", false,
         QStringLiteral("'3,' n'est pas un INR complet : tapez les chiffres après la virgule, ou "
                        "effacez la virgule."),
         "[INR5]\r\nDate=05/12/2004\r\nINR=2,8\r\n"},
        {"a history that takes no result", "1,9", true,
         QStringLiteral("Impossible d'ajouter le résultat à l'historique ") + historyFile() +
             QStringLiteral(" : il est gardé dans le fichier du patient et sera ajouté à "
                            "l'historique au prochain enregistrement."),
         "[INR5]\r\nDate=13/12/2004\r\nINR=1,9\r\n"},
    };
    for (const auto& c : cases) {
        writePatientFile(patientFileWith({"2", "2,2", "2,4", "2,6", "2,8"}));
        openWindow();
        if (c.historyBlocked) {
            ASSERT_TRUE(QDir().mkdir(historyFile()));
        }
        sampleDateEdit()->setText(QStringLiteral("13/12/2004"));
        inrEdit()->setText(QString::fromUtf8(c.inr));
        CapturedBox box;
        acceptNextMessageBox(box);
        bool escaped = false;
        try {
            QMetaObject::invokeMethod(window.get(), "advise", Qt::DirectConnection);
        } catch (...) {
            escaped = true;
        }
        EXPECT_FALSE(escaped) << c.what;
        EXPECT_TRUE(box.seen) << c.what;
        EXPECT_EQ(box.text, c.message) << c.what;
        EXPECT_TRUE(readPatientFile().contains(c.storedRow)) << c.what;
        window.reset();
        QDir().rmdir(historyFile());
    }
}

TEST_F(Commands, AFailedSaveKeepsTheShownAdviceAndStopsBeforeTheChart)
{
    showWindow();
    indicationComboBox()->setFocus();
    blockPatientFile();
    EXPECT_THROW(advise(QStringLiteral("13/12/2004"), QStringLiteral("4")), EIniFileError);
    EXPECT_EQ(cell(5, 2), QStringLiteral("4"));
    EXPECT_EQ(nextTestDateEdit()->text(), QStringLiteral("16/12/2004"));
    EXPECT_FALSE(adviceText()->text().isEmpty());
    EXPECT_EQ(chartWidget()->value(2, 5), 2.8) << "the chart is not fed";
    EXPECT_FALSE(inrEdit()->hasFocus()) << "the focus is not moved";
    EXPECT_FALSE(inrEdit()->hasSelectedText());
}

TEST_F(Commands, AfterAnAdviceTheInrFieldHasTheFocusWithItsTextSelected)
{
    showWindow();
    advise(QStringLiteral("13/12/2004"), QStringLiteral("2,5"));
    EXPECT_TRUE(inrEdit()->hasFocus());
    EXPECT_EQ(inrEdit()->selectedText(), QStringLiteral("2,5"));
    window->hide();
}

TEST_F(Commands, TheKeyFilterLetsDigitsAndCommasInAndShowsAFullStopAsAComma)
{
    struct Case
    {
        int key;
        const char* text;
        Qt::KeyboardModifiers modifiers;
        const char* fieldAfter;
    };
    const Case cases[] = {
        {Qt::Key_2, "2", Qt::NoModifier, "2"},
        {Qt::Key_Period, ".", Qt::NoModifier, "2,"},
        {Qt::Key_5, "5", Qt::NoModifier, "2,5"},
        {Qt::Key_Comma, ",", Qt::NoModifier, "2,5,"},
        {Qt::Key_A, "a", Qt::NoModifier, "2,5,"},
        {Qt::Key_Minus, "-", Qt::NoModifier, "2,5,"},
        {Qt::Key_Space, " ", Qt::NoModifier, "2,5,"},
        {Qt::Key_E, "e", Qt::NoModifier, "2,5,"},
        {Qt::Key_Plus, "+", Qt::NoModifier, "2,5,"},
        {Qt::Key_V, "\x16", Qt::ControlModifier, "2,5,"},
        {Qt::Key_A, "\x01", Qt::ControlModifier, "2,5,"},
        {Qt::Key_Z, "\x1a", Qt::ControlModifier, "2,5,"},
        {Qt::Key_Backspace, "\b", Qt::NoModifier, "2,5"},
        {Qt::Key_Left, "", Qt::NoModifier, "2,5"},
        {Qt::Key_9, "9", Qt::NoModifier, "2,95"},
    };
    QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
    inrEdit()->clear();
    for (const Case& c : cases) {
        type(inrEdit(), c.key, QString::fromUtf8(c.text), c.modifiers);
        EXPECT_EQ(inrEdit()->text(), QString::fromUtf8(c.fieldAfter)) << c.text;
    }
}

TEST_F(Commands, PastedTextIsHeldToTheCharactersTheFilterLetsThrough)
{
    inrEdit()->clear();
    for (const char* pasted : {"-7", "2.5", "1ab", "3 "}) {
        QGuiApplication::clipboard()->setText(QString::fromUtf8(pasted));
        inrEdit()->paste();
        EXPECT_EQ(inrEdit()->text(), QString()) << pasted;
    }
    QGuiApplication::clipboard()->setText(QStringLiteral("2,5"));
    inrEdit()->paste();
    EXPECT_EQ(inrEdit()->text(), QStringLiteral("2,5"));
}

TEST_F(Commands, EnterHeldDownAdvisesOnce)
{
    sampleDateEdit()->setText(QStringLiteral("13/12/2004"));
    inrEdit()->setText(QStringLiteral("3,2"));
    type(inrEdit(), Qt::Key_Return, QStringLiteral("\r"));
    for (int repeat = 0; repeat < 3; ++repeat) {
        QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"),
                       true);
        QCoreApplication::sendEvent(inrEdit(), &held);
    }
    EXPECT_EQ(cell(5, 2), QStringLiteral("3,2"));
    EXPECT_EQ(cell(4, 2), QStringLiteral("2,8")) << "only one row was added";
}

TEST_F(Commands, EnterAdvisesAndBackspaceClearsTheAdviceAndItsColours)
{
    sampleDateEdit()->setText(QStringLiteral("13/12/2004"));
    inrEdit()->setText(QStringLiteral("5"));
    type(inrEdit(), Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(adviceText()->text(),
              QStringLiteral("Supprimer prochaine prise, réduire suivantes, appel médecin !"));
    EXPECT_EQ(cell(5, 3), QStringLiteral("0 cp"));
    EXPECT_EQ(inrEdit()->text(), QStringLiteral("5"));

    inrEdit()->end(false);
    type(inrEdit(), Qt::Key_Backspace, QStringLiteral("\b"));
    EXPECT_TRUE(adviceText()->text().isEmpty());
    EXPECT_EQ(adviceBackground(), ToQColor(clWindow));
    EXPECT_EQ(adviceText()->palette().color(QPalette::Text), ToQColor(clWindowText));
    EXPECT_TRUE(inrEdit()->text().isEmpty());
}

TEST_F(Commands, ARowNumberClickClearsItsRowAndTheResetClearsTheTable)
{
    window->reload();
    ASSERT_EQ(chartWidget()->value(2, 3), 2.4);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(rowNumbers(2), &release);
    EXPECT_EQ(cell(3, 1), QStringLiteral("?"));
    EXPECT_EQ(cell(3, 2), QStringLiteral("0"));
    EXPECT_EQ(cell(3, 3), QStringLiteral("?"));
    EXPECT_EQ(cell(2, 2), QStringLiteral("2,2"));
    EXPECT_EQ(chartWidget()->value(2, 3), 0.0) << "the chart shows the table";
    EXPECT_EQ(chartWidget()->value(2, 2), 2.2);
    EXPECT_TRUE(readPatientFile().contains("INR=2,4")) << "clearing does not save";

    window->resetTable();
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(cell(r, 2), QStringLiteral("0"));
        EXPECT_EQ(chartWidget()->value(2, r), 0.0) << r;
    }
    EXPECT_EQ(nextTestDateEdit()->text(), QStringLiteral("?"));
}

// Five results go at once: the reset asks first, and "Non" keeps them.
TEST_F(Commands, TheResetAsksBeforeClearingTheTable)
{
    window->reload();
    answerYes = false;
    resetTableAction()->trigger();
    ASSERT_EQ(questionsAsked.size(), 1);
    EXPECT_TRUE(questionsAsked.first().startsWith(
        QStringLiteral("Effacer les cinq résultats du tableau et la date du prochain INR ?")));
    EXPECT_EQ(cell(5, 2), QStringLiteral("2,8"));
    EXPECT_EQ(nextTestDateEdit()->text(), QStringLiteral("04/01/2005"));
    EXPECT_EQ(chartWidget()->value(2, 5), 2.8);

    answerYes = true;
    resetTableAction()->trigger();
    EXPECT_EQ(questionsAsked.size(), 2);
    EXPECT_EQ(cell(5, 2), QStringLiteral("0"));
    EXPECT_EQ(chartWidget()->value(2, 5), 0.0);
}

// A slip of the mouse must not clear a result: only a left click, let go over
// the row number, does.
TEST_F(Commands, OnlyALeftClickOnARowNumberClearsItsRow)
{
    struct Case
    {
        const char* name;
        Qt::MouseButton button;
        QPointF position;
        bool clears;
    };
    const Case cases[] = {{"right button", Qt::RightButton, {2, 2}, false},
                          {"middle button", Qt::MiddleButton, {2, 2}, false},
                          {"left button let go elsewhere", Qt::LeftButton, {60, 2}, false},
                          {"left click", Qt::LeftButton, {2, 2}, true}};
    for (const Case& c : cases) {
        QMouseEvent release(QEvent::MouseButtonRelease, c.position,
                            rowNumbers(1)->mapToGlobal(c.position), c.button, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(rowNumbers(1), &release);
        EXPECT_EQ(cell(2, 2), c.clears ? QStringLiteral("0") : QStringLiteral("2,2")) << c.name;
    }
}

// After an advice the value is selected; wherever the focus goes and however
// it comes back, the next value typed replaces it.
TEST_F(Commands, TheNextValueTypedReplacesTheLastOneWhereverTheFocusWentMeanwhile)
{
    showWindow();
    const auto toTheTargetField = [this] { targetEdit()->setFocus(Qt::TabFocusReason); };
    const auto stay = [] {};
    const std::tuple<const char*, std::function<void()>, std::function<void()>> ways[] = {
        {"an indication chosen", toTheTargetField, [this] { chooseIndication(2); }},
        {"a day chosen in the calendar", toTheTargetField,
         [this] {
             sampleDateEdit()->setFocus(Qt::TabFocusReason);
             QTest::keyClick(sampleDateEdit(), Qt::Key_F4);
             QTest::keyClick(sampleDateEdit()->calendar()->focusWidget(), Qt::Key_Return);
             // The offscreen platform leaves the activation with the closed
             // calendar; a window system gives it back to the window.
             QCoreApplication::processEvents();
             QApplication::setActiveWindow(window.get());
         }},
        {"the about box closed from the keyboard", stay,
         [this] {
             whenModalOpens([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
             aboutAction()->trigger();
             // The offscreen platform leaves the activation with the closed
             // dialog; a window system gives it back to the window.
             QApplication::setActiveWindow(window.get());
         }},
    };
    int day = 13;
    for (const auto& [name, leave, comeBack] : ways) {
        // A result of its own each time: the same one again would ask first.
        sampleDateEdit()->setText(QStringLiteral("%1/12/2004").arg(day++));
        inrEdit()->setText(QStringLiteral("2"));
        window->advise();
        leave();
        comeBack();
        QCoreApplication::processEvents();
        ASSERT_TRUE(inrEdit()->hasFocus()) << name;
        QTest::keyClicks(inrEdit(), QStringLiteral("2,5"));
        EXPECT_EQ(inrEdit()->text(), QStringLiteral("2,5")) << name;
    }
    window->hide();
}

// The wheel turned over the list while the patient types an INR would change
// the target range without a click. The real wheel, which also moves the
// focus, is driven end to end; here the list's own answer to it.
TEST_F(Commands, TheWheelOverTheIndicationListNeitherTakesTheFocusNorChangesIt)
{
    showWindow();
    EXPECT_NE(indicationComboBox()->focusPolicy() & Qt::WheelFocus, Qt::WheelFocus)
        << "a wheel turn would give the list the focus";
    const auto turnWheel = [](QWidget* target) {
        QWheelEvent wheel(QPointF(20, 10), target->mapToGlobal(QPointF(20, 10)), QPoint(),
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(target, &wheel);
    };
    chooseIndication(4);
    const QString target = targetEdit()->text();
    for (bool focused : {false, true}) {
        if (focused)
            indicationComboBox()->setFocus();
        turnWheel(indicationComboBox());
        turnWheel(indicationComboBox()->lineEdit());
        EXPECT_EQ(indicationComboBox()->currentIndex(), 4) << focused;
        EXPECT_EQ(targetEdit()->text(), target) << focused;
    }
    window->hide();
}

TEST_F(Commands, NewAdviceEmptiesTheFieldAndTheAdvice)
{
    advise(QStringLiteral("13/12/2004"), QStringLiteral("4"));
    startNewAdviceAction()->trigger();
    EXPECT_TRUE(inrEdit()->text().isEmpty());
    EXPECT_TRUE(adviceText()->text().isEmpty());
    EXPECT_EQ(adviceBackground(), ToQColor(clWindow));
    EXPECT_EQ(cell(5, 2), QStringLiteral("4"));
}

TEST_F(Commands, TheMeasurementIsCopiedAsOneLineOfText)
{
    sampleDateEdit()->setText(QStringLiteral("13/12/2004"));
    inrEdit()->setText(QStringLiteral("2,5"));
    copyLastResultAction()->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Le 13/12/2004 : INR = 2,5"));
    inrEdit()->clear();
    window->copyLastResult();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Le 13/12/2004 : INR = "));
}

TEST_F(Commands, ChoosingAnIndicationShowsItsTargetAndMovesTheFocusToTheInrField)
{
    showWindow();
    indicationComboBox()->setFocus();
    chooseIndication(6);
    EXPECT_EQ(targetEdit()->text(), QStringLiteral("INR entre 2,5 et 3,5"));
    EXPECT_TRUE(inrEdit()->hasFocus());

    // Typing in the edit part: each character moves the focus on; a text that is no
    // indication exactly (here by its case) leaves the target as it was.
    const auto typeInCombo = [this](const QString& text) {
        indicationComboBox()->lineEdit()->clear();
        for (const QChar c : text) {
            indicationComboBox()->setFocus();
            type(indicationComboBox()->lineEdit(), 0, QString(c));
            EXPECT_TRUE(inrEdit()->hasFocus());
        }
    };
    typeInCombo(QStringLiteral("infarctus du myocarde"));
    EXPECT_EQ(targetEdit()->text(), QStringLiteral("INR entre 2,5 et 3,5"));
    typeInCombo(QStringLiteral("Fibrillation auriculaire"));
    EXPECT_EQ(targetEdit()->text(), QStringLiteral("INR entre 2 et 3"));
    window->hide();
}

TEST_F(Commands, QuitClosesTheWindowThroughTheCloseRequest)
{
    showWindow();
    window->clearRow(4);
    quitAction()->trigger();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(readPatientFile().contains("[INR4]\r\nDate=?\r\nINR=0\r\nPosologie=?\r\n"));
}

TEST_F(Commands, ARefusedKeyBeepsAndSaysWhyInTheStatusLine)
{
    int beeps = 0;
    const BeepHandler previous = SetBeepHandler([&beeps]() { ++beeps; });
    inrEdit()->clear();
    const std::tuple<int, const char*, Qt::KeyboardModifiers, const char*> refusedKeys[] = {
        {Qt::Key_Semicolon, ";", Qt::NoModifier, "« ; » refusé : "},
        {Qt::Key_E, "e", Qt::NoModifier, "« e » refusé : "},
        {Qt::Key_V, "\x16", Qt::ControlModifier, "Touche refusée : "},
    };
    type(inrEdit(), Qt::Key_2, QStringLiteral("2"));
    EXPECT_EQ(beeps, 0) << "a digit is taken silently";
    for (const auto& [key, text, modifiers, sentence] : refusedKeys) {
        const int before = beeps;
        type(inrEdit(), key, QString::fromUtf8(text), modifiers);
        EXPECT_EQ(beeps, before + 1) << text;
        EXPECT_EQ(
            statusLine()->currentMessage(),
            QString::fromUtf8(sentence) +
                QStringLiteral("l'INR s'écrit avec des chiffres et une virgule (2,5 par exemple)."))
            << text;
        EXPECT_EQ(inrEdit()->text(), QStringLiteral("2")) << text;
    }

    QGuiApplication::clipboard()->setText(QStringLiteral("2;7"));
    inrEdit()->paste();
    EXPECT_EQ(beeps, 4) << "a refused paste is signalled too";
    EXPECT_TRUE(statusLine()->currentMessage().startsWith(QStringLiteral("Texte refusé")));

    // The sentence passes, and the line shows its notice again.
    statusLine()->clearMessage();
    EXPECT_EQ(statusLine()->currentMessage(),
              QStringLiteral("Tromblo 1.0 - Ces conseils ne remplacent pas l'avis de votre "
                             "médecin."));
    SetBeepHandler(previous);
}

// Home INR meters measure from 0,8 to 8: beyond, the value is far more often a
// slip ("2;7" typed as 27) than a measurement.
TEST_F(Commands, AValueNoMeterGivesIsAdvisedOnlyOnceTheTypedValueIsConfirmed)
{
    const std::tuple<const char*, bool, const char*> cases[] = {
        {"27", true, "0 cp"},       {"8,1", true, "0 cp"},    {"0,7", true, "+ 1/4 cp"},
        {"0,0", true, "+ 1/4 cp"},  {"00", true, "+ 1/4 cp"}, {"8", false, "0 cp"},
        {"0,8", false, "+ 1/4 cp"}, {"2,5", false, "idem"},
    };
    int day = 10;
    for (const auto& [inr, asks, dose] : cases) {
        const QString date = QStringLiteral("%1/12/2004").arg(day++);
        const QString typed = QString::fromUtf8(inr);
        questionsAsked.clear();
        answerYes = false;
        const QByteArray before = readPatientFile();
        advise(date, typed);
        EXPECT_EQ(questionsAsked.size(), asks ? 1 : 0) << inr;
        if (asks) {
            EXPECT_EQ(questionsAsked.value(0),
                      QStringLiteral("Vous avez tapé un INR de %1. Les appareils de mesure de "
                                     "l'INR donnent une valeur entre 0,8 et 8 : vérifiez la valeur "
                                     "tapée.\n\nEst-ce bien l'INR mesuré ?")
                          .arg(typed));
            EXPECT_EQ(readPatientFile(), before) << inr << ": answered no, nothing changes";
            EXPECT_TRUE(adviceText()->text().isEmpty()) << inr;
            answerYes = true;
            advise(date, typed);
        }
        EXPECT_EQ(cell(5, 1), date) << inr;
        EXPECT_EQ(cell(5, 2), typed) << inr;
        EXPECT_EQ(cell(5, 3), QString::fromUtf8(dose)) << inr;
    }
}

// An advice holds for the value and the range it was computed for.
TEST_F(Commands, TheAdviceShownGoesWhenTheRangeOrTheValueChanges)
{
    showWindow();
    const std::tuple<const char*, std::function<void()>> changes[] = {
        {"another range chosen", [this] { chooseIndication(5); }},
        {"a range typed",
         [this] {
             indicationComboBox()->lineEdit()->clear();
             for (const QChar c : QStringLiteral("Embolies systémiques récidivantes"))
                 type(indicationComboBox()->lineEdit(), 0, QString(c));
         }},
        {"a digit typed", [this] { QTest::keyClick(inrEdit(), Qt::Key_1); }},
        {"the value cleared", [this] { inrEdit()->clear(); }},
    };
    int day = 13;
    for (const auto& [name, change] : changes) {
        chooseIndication(0);
        advise(QStringLiteral("%1/12/2004").arg(day++), QStringLiteral("3,2"));
        ASSERT_EQ(adviceBackground(), QColor(Qt::red)) << name;
        inrEdit()->end(false);
        change();
        EXPECT_TRUE(adviceText()->text().isEmpty()) << name;
        EXPECT_EQ(adviceBackground(), ToQColor(clWindow)) << name;
        EXPECT_EQ(adviceText()->palette().color(QPalette::Text), ToQColor(clWindowText)) << name;
    }
    window->hide();
}

TEST_F(Commands, EnterPressedTwiceAsksBeforeStoringTheSameResultAgain)
{
    sampleDateEdit()->setText(QStringLiteral("13/12/2004"));
    inrEdit()->setText(QStringLiteral("3,2"));
    answerYes = false;
    type(inrEdit(), Qt::Key_Return, QStringLiteral("\r"));
    type(inrEdit(), Qt::Key_Return, QStringLiteral("\r"));
    ASSERT_EQ(questionsAsked.size(), 1);
    EXPECT_EQ(questionsAsked[0],
              QStringLiteral("Ce résultat, INR 3,2 le 13/12/2004, est déjà le dernier du suivi : "
                             "l'enregistrer encore ajouterait une ligne en double et ferait sortir "
                             "du tableau le plus ancien résultat.\n\nEnregistrer ce résultat "
                             "quand même ?"));
    EXPECT_EQ(cell(4, 2), QStringLiteral("2,8")) << "one row was added";
    EXPECT_EQ(cell(1, 2), QStringLiteral("2,2")) << "no older result was pushed out";

    // The same value written otherwise is the same result.
    inrEdit()->setText(QStringLiteral("3,20"));
    window->advise();
    EXPECT_EQ(questionsAsked.size(), 2);
    EXPECT_EQ(cell(4, 2), QStringLiteral("2,8"));

    // Confirmed, it is stored twice; another day or value is not asked about.
    answerYes = true;
    window->advise();
    EXPECT_EQ(cell(4, 2), QStringLiteral("3,2"));
    advise(QStringLiteral("14/12/2004"), QStringLiteral("3,2"));
    advise(QStringLiteral("14/12/2004"), QStringLiteral("3,3"));
    EXPECT_EQ(questionsAsked.size(), 3);
}

class DatedResults : public Commands
{
protected:
    void SetUp() override
    {
        Commands::SetUp();
        window.reset();
        clock = [this] { return today; };
        openWindow();
    }
    QDate today{2004, 12, 13};
};

TEST_F(DatedResults, AResultOlderThanTheNewestRowOrNotYetMeasuredIsStoredOnlyWhenConfirmed)
{
    // The newest row is of 05/12/2004.
    const std::tuple<const char*, const char*> cases[] = {
        {"04/12/2004",
         "La date du prélèvement, le 04/12/2004, est antérieure à celle du dernier résultat du "
         "suivi, le 05/12/2004 : ce résultat plus ancien deviendrait pourtant le dernier du "
         "tableau, et son conseil remplacerait celui du 05/12/2004."},
        {"14/12/2004", "La date du prélèvement, le 14/12/2004, est postérieure à aujourd'hui, le "
                       "13/12/2004 : un INR ne se mesure pas à l'avance."},
    };
    for (const auto& [date, question] : cases) {
        questionsAsked.clear();
        answerYes = false;
        const QByteArray before = readPatientFile();
        advise(QString::fromUtf8(date), QStringLiteral("2,5"));
        EXPECT_EQ(questionsAsked, QStringList(QString::fromUtf8(question) +
                                              QStringLiteral("\n\nEnregistrer ce résultat "
                                                             "quand même ?")));
        EXPECT_EQ(readPatientFile(), before) << date;
        EXPECT_EQ(cell(5, 1), QStringLiteral("05/12/2004")) << date;
        answerYes = true;
        advise(QString::fromUtf8(date), QStringLiteral("2,5"));
        EXPECT_EQ(cell(5, 1), QString::fromUtf8(date));
        writePatientFile(before);
        window->reload();
    }
    questionsAsked.clear();
    for (const char* date : {"05/12/2004", "13/12/2004"}) {
        advise(QString::fromUtf8(date), QStringLiteral("2,6"));
        EXPECT_EQ(cell(5, 1), QString::fromUtf8(date));
    }
    EXPECT_TRUE(questionsAsked.isEmpty()) << "the newest day and today are asked about never";
}

TEST_F(DatedResults, TheSampleDateFollowsTheDayWhileTheWindowStaysOpen)
{
    EXPECT_EQ(sampleDateEdit()->text(), QStringLiteral("13/12/2004"));
    // Past midnight, the field shows the new day; an advice uses it even
    // before the field was looked at again.
    today = QDate(2004, 12, 14);
    window->followToday();
    EXPECT_EQ(sampleDateEdit()->text(), QStringLiteral("14/12/2004"));
    today = QDate(2004, 12, 21);
    inrEdit()->setText(QStringLiteral("2,5"));
    window->advise();
    EXPECT_EQ(cell(5, 1), QStringLiteral("21/12/2004"));
    EXPECT_EQ(nextTestDateEdit()->text(), QStringLiteral("20/01/2005"));
    EXPECT_TRUE(readPatientFile().contains("[INR5]\r\nDate=21/12/2004\r\n"));
    today = QDate(2004, 12, 22);
    window->reload();
    EXPECT_EQ(sampleDateEdit()->text(), QStringLiteral("22/12/2004")) << "at an activation";
}

TEST_F(DatedResults, ADatePickedInTheCalendarHoldsUntilItsResultIsStored)
{
    sampleDateEdit()->showCalendar();
    const QDate picked(2004, 12, 12);
    emit sampleDateEdit()->calendar()->activated(picked);
    EXPECT_EQ(sampleDateEdit()->text(), QStringLiteral("12/12/2004"));
    today = QDate(2004, 12, 14);
    window->followToday();
    EXPECT_EQ(sampleDateEdit()->text(), QStringLiteral("12/12/2004"));
    inrEdit()->setText(QStringLiteral("2,5"));
    window->advise();
    EXPECT_EQ(cell(5, 1), QStringLiteral("12/12/2004"));
    EXPECT_EQ(sampleDateEdit()->text(), QStringLiteral("14/12/2004"))
        << "the next result, measured another day, starts from today";
}

} // namespace

namespace {

using HelpAndAbout = Commands;

TEST_F(HelpAndAbout, TheAboutBoxShowsTheProductAndItsClosingReloadsTheStoredState)
{
    showWindow();
    window->resetTable();
    QString title;
    QString product;
    whenModalOpens([&](QWidget* dialog) {
        title = dialog->windowTitle();
        if (auto* label = dialog->findChild<QLabel*>(QStringLiteral("Label1")))
            product = label->text();
        static_cast<QDialog*>(dialog)->accept();
    });
    aboutAction()->trigger();
    EXPECT_EQ(title, QStringLiteral("A propos de..."));
    EXPECT_EQ(product, QStringLiteral("Tromblo"));
    EXPECT_EQ(cell(3, 2), QStringLiteral("2,4")) << "the stored rows are back";
    EXPECT_EQ(nextTestDateEdit()->text(), QStringLiteral("04/01/2005"));
}

TEST_F(HelpAndAbout, HelpOpensAViewerThatTheWindowClosesWhenItGoes)
{
    const auto viewers = []() {
        int count = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            count += w->isVisible() && !qobject_cast<FollowUpWindow*>(w) ? 1 : 0;
        return count;
    };
    showWindow();
    const int before = viewers();
    helpAction()->trigger();
    EXPECT_EQ(viewers(), before + 1);
    window.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(viewers(), before);
}

} // namespace
