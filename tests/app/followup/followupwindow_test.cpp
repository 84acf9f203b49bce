#include "window_fixture.h"

#include "alignedit.h"
#include "dateedit.h"
#include "dialogs.h"
#include "errors.h"
#include "plotvixgraph.h"
#include "scrollingtext.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <map>

namespace {

using Layout = WindowTest;

QStringList menuTexts(QMenu* menu)
{
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

TEST_F(Layout, ControlsStandWhereTheWindowDescriptionPutsThem)
{
    writePatientFile(patientFileWith({"2", "2", "2", "2", "2"}));
    openWindow();
    FollowUpWindow& w = *window;
    const std::tuple<QWidget*, QRect> places[] = {
        {treatmentPanel(), QRect(3, 32, 526, 73)},
        {treatmentGroupBox(), QRect(8, 8, 513, 57)},
        {indicationComboBox(), QRect(80, 24, 209, 21)},
        {targetEdit(), QRect(352, 24, 145, 21)},
        {resultsPanel(), QRect(3, 108, 526, 273)},
        {resultsGroupBox(), QRect(8, 8, 513, 81)},
        {sampleDateEdit(), QRect(176, 16, 113, 21)},
        {inrEdit(), QRect(440, 16, 57, 21)},
        {adviceText(), QRect(176, 48, 321, 21)},
        {followUpGroupBox(), QRect(8, 96, 513, 169)},
        {chartPanel(), QRect(208, 16, 297, 145)},
        {nextTestPanel(), QRect(3, 384, 526, 33)},
        {nextTestDateEdit(), QRect(128, 6, 73, 21)},
        {statusLine(), QRect(0, 421, 532, 19)},
        {toolBar(), QRect(11, 2, 515, 22)},
        {followUpCells(0, 0), QRect(24, 40, 73, 21)},
        {followUpCells(2, 1), QRect(96, 88, 49, 21)},
        {followUpCells(4, 2), QRect(144, 136, 49, 21)},
    };
    for (const auto& [widget, rect] : places)
        EXPECT_EQ(widget->geometry(), rect) << widget->metaObject()->className();
    EXPECT_EQ(indicationLabel()->pos(), QPoint(22, 28));
    EXPECT_EQ(rowNumbers(4)->pos(), QPoint(8, 140));
    EXPECT_EQ(w.centralWidget()->size(), QSize(532, 440));
}

TEST_F(Layout, TheChartsLegendNamesEachSeriesAfterABoldStarOfItsColour)
{
    writePatientFile(patientFileWith({"2", "2", "2", "2", "2"}));
    openWindow();
    EXPECT_EQ(labelsLeftToRight(chartPanel()), followUpLegendSeen());
}

TEST_F(Layout, CaptionsTextsAndCellsAreThoseOfTheWindow)
{
    writePatientFile(patientFileWith({"2", "2", "2", "2", "2"}));
    openWindow();
    FollowUpWindow& w = *window;
    EXPECT_EQ(treatmentGroupBox()->title(), QStringLiteral("Traitement AVK : "));
    EXPECT_EQ(resultsGroupBox()->title(), QStringLiteral("Résultats patient : "));
    EXPECT_EQ(followUpGroupBox()->title(), QStringLiteral("Suivi de l'INR : "));
    EXPECT_EQ(inrLabel()->text(), QStringLiteral("Valeur de l'INR dosé :"));
    EXPECT_EQ(adviceLabel()->text(), QStringLiteral("Adaptation de la posologie :"));
    EXPECT_EQ(nextTestDateLabel()->text(), QStringLiteral("Date du prochain INR :"));
    EXPECT_EQ(indicationComboBox()->count(), 10);
    EXPECT_TRUE(indicationComboBox()->isEditable());
    EXPECT_TRUE(targetEdit()->isReadOnly());
    EXPECT_TRUE(adviceText()->isReadOnly());
    EXPECT_FALSE(patientNameEdit()->isVisibleTo(&w));
    EXPECT_FALSE(clipboardText()->isVisibleTo(&w));
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(rowNumbers(r)->text(), QString::number(r + 1));
        for (int c = 0; c < 3; ++c) {
            TAlignEdit* cell = followUpCells(r, c);
            EXPECT_EQ(cell->objectName(),
                      QStringLiteral("followUpCell_%1_%2").arg(r + 1).arg(c + 1));
            EXPECT_TRUE(cell->isReadOnly());
            // The table is one stop of the Tab chain, at its newest INR.
            EXPECT_EQ(bool(cell->focusPolicy() & Qt::TabFocus), r == 4 && c == 1);
            EXPECT_EQ(cell->Alignment(), c == 0 ? taLeftJustify : taCenter);
            EXPECT_EQ(cell->ColorOnFocus(), clWindow);
            EXPECT_EQ(cell->ColorOnNoFocus(), clWindow);
        }
    }
}

TEST_F(Layout, MenusCarryTheirAccessKeysAndTheToolbarItsHints)
{
    writePatientFile(patientFileWith({"2", "2", "2", "2", "2"}));
    openWindow();
    FollowUpWindow& w = *window;
    QStringList menus;
    for (QAction* action : w.menuBar()->actions())
        menus << action->text();
    EXPECT_EQ(menus, QStringList({"&Fichier", "&Edition", "&Aide"}));
    EXPECT_EQ(menuTexts(fileMenu()), QStringList({"&Nouveau conseil", "&Conseil sur le INR dosé",
                                                  "-", "&Imprimer le graphique", "-", "&Quitter"}));
    EXPECT_EQ(
        menuTexts(editMenu()),
        QStringList({"Copier le &INR", "Copier le &Graphique", "-", "Courbe en barres",
                     "Courbe en lignes", "-", "Effacer la &ligne", "&Réinitialiser le tableau...",
                     "-", "Changer d'utilisateur", "-", "&Historique…"}));
    EXPECT_EQ(menuTexts(helpMenu()), QStringList({"&Rubriques de l'aide", "-", "A &propos de..."}));
    EXPECT_TRUE(barChartAction()->isCheckable());
    EXPECT_TRUE(lineChartAction()->isCheckable());
    // The usual shortcuts, and no others.
    const std::map<QAction*, QKeySequence> shortcuts{
        {helpAction(), QKeySequence(QStringLiteral("F1"))},
        {printChartAction(), QKeySequence(QStringLiteral("Ctrl+P"))},
        {quitAction(), QKeySequence(QStringLiteral("Ctrl+Q"))}};
    for (QAction* action : w.findChildren<QAction*>()) {
        const auto found = shortcuts.find(action);
        EXPECT_EQ(action->shortcut(), found == shortcuts.end() ? QKeySequence() : found->second)
            << action->text().toStdString();
    }

    QStringList hints;
    for (QAction* action : toolBar()->actions())
        hints << (action->isSeparator() ? QStringLiteral("-") : action->toolTip());
    EXPECT_EQ(hints,
              QStringList({"Effacer la valeur de l'INR mesuré.", "Calcul des conseils pour l'INR.",
                           "-", "Copier la date et la valeur de l'INR vers le Presse-papier.",
                           "Copier le graphique vers le Presse-papier.", "Imprimer le graphique.",
                           "-", "Réinitialiser toutes les valeurs du tableau.", "-",
                           "Aide de l'application.", "Quitter l'application."}));
    for (QAction* action : toolBar()->actions()) {
        if (!action->isSeparator()) {
            EXPECT_FALSE(action->icon().pixmap(16, 16).isNull()) << action->toolTip().toStdString();
            auto* button = qobject_cast<QToolButton*>(toolBar()->widgetForAction(action));
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
        }
    }
}

TEST_F(Layout, TheWindowKeepsItsSizeHasNoMaximizeButtonAndOpensInTheInrField)
{
    writePatientFile(patientFileWith({"2", "2", "2", "2", "2"}));
    openWindow();
    FollowUpWindow& w = *window;
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowMinimizeButtonHint);

    showWindow();
    EXPECT_TRUE(inrEdit()->hasFocus());
    w.close();
}

TEST_F(Layout, TheWindowShowsTheProgramsIconAndSharesTheApplicationsOne)
{
    writePatientFile(patientFileWith({"2", "2", "2", "2", "2"}));
    const QIcon before = QApplication::windowIcon();
    const auto restore = qScopeGuard([&before] { QApplication::setWindowIcon(before); });
    const QImage program(QStringLiteral(":/icons/tromblo.png"));

    // Made on its own, the window decodes the program's icon for itself.
    QApplication::setWindowIcon(QIcon());
    openWindow();
    EXPECT_EQ(window->windowIcon().pixmap(program.size()).toImage(),
              program.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    window.reset();

    // Made by the program, whose application holds the icon already, it takes
    // that one rather than decoding it again.
    const QIcon application(QStringLiteral(":/icons/tromblo.png"));
    QApplication::setWindowIcon(application);
    openWindow();
    EXPECT_EQ(window->windowIcon().cacheKey(), application.cacheKey());
}

using StartUp = WindowTest;

TEST_F(StartUp, FirstStartAsksForTheNameStoresItAndShowsItInTheCaption)
{
    openWindow(QStringLiteral("Hélène Dupré"));
    EXPECT_TRUE(promptSeen);
    EXPECT_EQ(promptTitle, QStringLiteral("Enregistrement..."));
    EXPECT_EQ(promptLabel, QStringLiteral("Entrez le nom du patient :"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tromblo 1.0 - Suivi INR de Hélène Dupré"));
    EXPECT_EQ(sampleDateEdit()->text(),
              QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));

    // A fresh installation: first indication, its target, empty rows.
    EXPECT_EQ(indicationComboBox()->currentText(),
              QStringLiteral("Prévention de la thrombose veineuse"));
    EXPECT_EQ(targetEdit()->text(), QStringLiteral("INR entre 2 et 3"));
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(cell(r, 1), QStringLiteral("?"));
        EXPECT_EQ(cell(r, 2), QStringLiteral("0"));
        EXPECT_EQ(cell(r, 3), QStringLiteral("?"));
    }
    EXPECT_EQ(nextTestDateEdit()->text(), QStringLiteral("?"));
    const QByteArray stored = readPatientFile();
    EXPECT_TRUE(stored.startsWith("[Default]\r\nSettings=00\r\n[Traitement]\r\n"));
    EXPECT_TRUE(stored.endsWith("[Enregistrement]\r\nNom=H\xE9l\xE8ne Dupr\xE9\r\n"));

    // The chart can be drawn from that state without a conversion error.
    EXPECT_NO_THROW(window->reload());
}

// The first start (no patient file), a file that is no follow-up (set aside
// with a notice) and a start that fails (a folder at the file's name): the
// window is made without a dialog, and what the start met is told once made.
TEST_F(StartUp, TheWindowIsMadeWithoutADialogAndTellsWhatTheStartMetOnceMade)
{
    const struct
    {
        const char* what;
        QByteArray file; // empty: none
        bool blocked;
        QStringList told; // the titles of the dialogs, in order
        const char* caption;
    } cases[] = {
        {"a first start",
         {},
         false,
         {QStringLiteral("Enregistrement...")},
         "Tromblo 1.0 - Suivi INR de Paul"},
        {"a file that is no follow-up",
         "[Autre]\r\nCle=valeur\r\n",
         false,
         {QStringLiteral("Tromblo 1.0"), QStringLiteral("Enregistrement...")},
         "Tromblo 1.0 - Suivi INR de Paul"},
        {"a save that fails",
         {},
         true,
         {QStringLiteral("Enregistrement..."), QStringLiteral("Tromblo 1.0")},
         "Tromblo 1.0 - Logiciel patient anticoagulé AVK "},
    };
    for (const auto& c : cases) {
        removePatientFile();
        QFile::remove(patientFile() + QStringLiteral(".mis-de-cote"));
        if (!c.file.isEmpty())
            writePatientFile(c.file);
        if (c.blocked)
            blockPatientFile();
        QStringList told;
        QTimer answering;
        QObject::connect(&answering, &QTimer::timeout, [&told]() {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            told << modal->windowTitle();
            if (auto* prompt = qobject_cast<QInputDialog*>(modal)) {
                prompt->setTextValue(QStringLiteral("Paul"));
                prompt->accept();
            } else {
                modal->close();
            }
        });
        answering.start(5);
        window = std::make_unique<FollowUpWindow>(environment());
        EXPECT_EQ(told, QStringList()) << c.what << ": no dialog while the window is made";
        EXPECT_EQ(window->windowTitle(),
                  QStringLiteral("Tromblo 1.0 - Logiciel patient anticoagulé AVK "))
            << c.what;
        window->finishStartUp();
        EXPECT_EQ(told, c.told) << c.what;
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.caption)) << c.what;
        told.clear();
        window->finishStartUp();
        EXPECT_EQ(told, QStringList()) << c.what << ": told once";
        window.reset();
        QDir().rmdir(patientFile());
    }
    QFile::remove(patientFile() + QStringLiteral(".mis-de-cote"));
}

TEST_F(StartUp, AnErrorWhileTheWindowIsMadeIsShownOnceMadeAndNothingIsAsked)
{
    clock = []() -> QDate { throw EConvertError(QStringLiteral("L'horloge ne répond pas")); };
    CapturedBox box;
    acceptNextMessageBox(box);
    window = std::make_unique<FollowUpWindow>(environment());
    EXPECT_FALSE(box.seen) << "nothing shown while the window is made";
    window->finishStartUp();
    EXPECT_TRUE(box.seen);
    EXPECT_EQ(box.text, QStringLiteral("L'horloge ne répond pas."));
    EXPECT_FALSE(QFile::exists(patientFile())) << "no name asked, nothing stored";
}

TEST_F(StartUp, AStoredNameIsNotAskedForAgain)
{
    writePatientFile(patientFileWith({"2", "2", "2", "2", "2"}, "INR entre 2 et 3", "00", "Paul"));
    openWindow();
    EXPECT_FALSE(promptSeen);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tromblo 1.0 - Suivi INR de Paul"));
}

TEST_F(StartUp, ACancelledPromptStoresAnEmptyNameAndAsksAgainAtTheNextStart)
{
    openWindow(QString());
    EXPECT_TRUE(promptSeen);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tromblo 1.0 - Suivi INR de "));
    EXPECT_TRUE(readPatientFile().endsWith("[Enregistrement]\r\nNom=\r\n"));
    window.reset();
    openWindow(QStringLiteral("Paul"));
    EXPECT_TRUE(promptSeen);
}

using Life = WindowTest;

// Two patients' windows in one process, each given its own file and day, as
// two tests running side by side are.
TEST_F(Life, WindowsGivenTheirOwnFilesAndDaysShareNothing)
{
    writePatientFile(patientFileWith({"2", "2", "2", "2", "2"}, "INR entre 2 et 3", "00", "Paul"));
    clock = [] { return QDate(2004, 12, 13); };
    openWindow();
    QTemporaryDir otherFolder;
    FollowUpEnvironment other = environment();
    other.patientFile = otherFolder.filePath(QStringLiteral("tromblo.ini"));
    other.colourSchemeFile = otherFolder.filePath(QStringLiteral("MERIDAN.INI"));
    other.today = [] { return QDate(2005, 1, 20); };
    FollowUpWindow second(other);
    {
        const ModalAnswer answer([](QWidget* modal) {
            auto* prompt = qobject_cast<QInputDialog*>(modal);
            ASSERT_TRUE(prompt);
            prompt->setTextValue(QStringLiteral("Marie"));
            prompt->accept();
        });
        second.finishStartUp();
    }
    const auto secondsFile = [&other] {
        QFile file(other.patientFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray secondBefore = secondsFile();
    EXPECT_TRUE(secondBefore.endsWith("[Enregistrement]\r\nNom=Marie\r\n"));
    EXPECT_EQ(second.findChild<TDateEdit*>(QStringLiteral("sampleDateEdit"))->text(),
              QStringLiteral("20/01/2005"));
    EXPECT_EQ(sampleDateEdit()->text(), QStringLiteral("13/12/2004"));

    advise(QStringLiteral("13/12/2004"), QStringLiteral("1,9"));
    EXPECT_TRUE(readPatientFile().contains("[INR5]\r\nDate=13/12/2004\r\nINR=1,9\r\n"));
    EXPECT_TRUE(readPatientFile().endsWith("[Enregistrement]\r\nNom=Paul\r\n"));
    EXPECT_EQ(secondsFile(), secondBefore);
    EXPECT_FALSE(QFile::exists(InrHistory::besidePatientFile(other.patientFile).fileName()));
    EXPECT_EQ(second.windowTitle(), QStringLiteral("Tromblo 1.0 - Suivi INR de Marie"));
}

// The process-wide settings stand for what another window or another test in
// the same process may have set: the window reads and writes with its own.
TEST_F(Life, AWindowReadsTheResultTypedWithTheNumberSettingsItWasGiven)
{
    writePatientFile(patientFileWith({"2", "2", "2", "2", "2"}));
    clock = [] { return QDate(2004, 12, 13); };
    const FormatSettings before = formatSettings();
    const auto restore = qScopeGuard([before] { formatSettings() = before; });
    formatSettings().decimalSeparator = QLatin1Char('.');
    formatSettings().dateSeparator = QLatin1Char('-');
    openWindow();
    EXPECT_EQ(sampleDateEdit()->text(), QStringLiteral("13/12/2004"));

    advise(QStringLiteral("13/12/2004"), QStringLiteral("1,9"));
    EXPECT_EQ(cell(5, 3), QStringLiteral("+ 1/4 cp"));
    EXPECT_EQ(nextTestDateEdit()->text(), QStringLiteral("16/12/2004"));
    EXPECT_TRUE(readPatientFile().contains("[INR5]\r\nDate=13/12/2004\r\nINR=1,9\r\n"));
}

TEST_F(Life, ActivationReloadsTheStoredStateButKeepsTheIndicationChosen)
{
    writePatientFile(patientFileWith({"2", "2,5", "3", "3,5", "4"}));
    openWindow();
    window->clearRow(3);
    window->resetTable();
    chooseIndication(5);
    EXPECT_EQ(targetEdit()->text(), QStringLiteral("INR entre 2,5 et 3,5 voire 4"));
    window->reload();
    EXPECT_EQ(cell(3, 2), QStringLiteral("3"));
    EXPECT_EQ(cell(5, 2), QStringLiteral("4"));
    EXPECT_EQ(nextTestDateEdit()->text(), QStringLiteral("04/01/2005"));
    EXPECT_EQ(chartWidget()->value(2, 3), 3.0) << "the chart is fed from the stored rows";
    // The indication is the patient's choice, stored when made.
    EXPECT_EQ(indicationComboBox()->currentText(), QStringLiteral("Prothèse valvulaire mécanique"));
    EXPECT_EQ(targetEdit()->text(), QStringLiteral("INR entre 2,5 et 3,5 voire 4"));
    EXPECT_EQ(chartWidget()->value(3, 1), 3.5) << "the chart draws the chosen range";
    const QByteArray stored = readPatientFile();
    EXPECT_TRUE(stored.contains("[Reference]\r\nValeur=INR entre 2,5 et 3,5 voire 4\r\n"));
    EXPECT_TRUE(stored.contains("[INR3]\r\nDate=03/12/2004\r\nINR=3\r\n"))
        << "choosing an indication stores nothing else";
}

TEST_F(StartUp, AnErrorDuringStartUpIsShownAndTheWindowIsStillMade)
{
    blockPatientFile();
    CapturedBox box;
    whenModalOpens([&box](QWidget* prompt) {
        static_cast<QInputDialog*>(prompt)->accept();
        acceptNextMessageBox(box);
    });
    window = std::make_unique<FollowUpWindow>(environment());
    window->finishStartUp();
    EXPECT_TRUE(box.seen);
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("Impossible d'écrire dans ")));
    EXPECT_EQ(window->windowTitle(),
              QStringLiteral("Tromblo 1.0 - Logiciel patient anticoagulé AVK "))
        << "the steps after the failing one are left undone";
}

// A colour text the chart cannot read, in the colour-scheme file it is given,
// is an error the window shows: it must not stop the program from starting.
TEST_F(StartUp, ABadColourInTheSchemeFileIsShownAndTheWindowStillOpens)
{
    const QString schemeFile = colourSchemeFile();
    const auto removeSchemeFile =
        std::shared_ptr<void>(nullptr, [&](void*) { QFile::remove(schemeFile); });
    for (const char* bad : {"bleu", "", "$FFFFFFFFFFFF"}) {
        {
            QFile file(schemeFile);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray("[Scheme1]\r\n2=") + bad + "\r\n");
        }
        writePatientFile(patientFileWith({"2", "2", "2", "2", "2"}));
        QStringList shown;
        QTimer boxes;
        QObject::connect(&boxes, &QTimer::timeout, [&shown]() {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown << box->text();
                box->accept();
            }
        });
        boxes.start(10);
        openWindow();
        showWindow();
        boxes.stop();
        EXPECT_TRUE(window->isVisible()) << bad;
        ASSERT_FALSE(shown.isEmpty()) << bad;
        EXPECT_EQ(shown.first(),
                  QStringLiteral("'%1' n'est pas une valeur entière correcte.").arg(bad));
        window.reset();
    }
}

TEST_F(Life, ReturningFromADialogOfTheProgramActivatesButTheErrorBoxDoesNot)
{
    writePatientFile(patientFileWith({"2", "2,5", "3", "3,5", "4"}));
    openWindow();
    showWindow();
    window->clearRow(2);
    CapturedBox box;
    acceptNextMessageBox(box);
    ShowErrorBox(QStringLiteral("panne"));
    EXPECT_TRUE(box.seen);
    EXPECT_EQ(cell(2, 2), QStringLiteral("0")) << "the error box must not reload the file";

    // A box opened from another dialog returns to that dialog.
    QDialog outer(window.get());
    outer.setModal(true);
    outer.show();
    acceptNextMessageBox(box);
    ShowInformation(QStringLiteral("info"));
    EXPECT_EQ(cell(2, 2), QStringLiteral("0"));
    outer.hide();
    EXPECT_EQ(cell(2, 2), QStringLiteral("2,5")) << "a dialog of the program reloads on return";

    window->clearRow(2);
    acceptNextMessageBox(box);
    ShowInformation(QStringLiteral("info"));
    EXPECT_EQ(cell(2, 2), QStringLiteral("2,5"));
    window->hide();
}

TEST_F(Life, EveryCloseRequestStoresTheWindowState)
{
    writePatientFile(windowsPatientFile());
    openWindow();
    showWindow();
    window->clearRow(1);
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(readPatientFile().contains("[INR1]\r\nDate=?\r\nINR=0\r\nPosologie=?\r\n"));
}

TEST_F(Life, AFailedSaveAtACloseRequestKeepsTheWindowOpenWithTheErrorBox)
{
    writePatientFile(patientFileWith({"2", "2,5", "3", "3,5", "4"}));
    openWindow();
    showWindow();
    blockPatientFile();
    CapturedBox box;
    acceptNextMessageBox(box);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(box.seen);
    EXPECT_EQ(box.title, QStringLiteral("Tromblo 1.0"));
    EXPECT_EQ(box.text,
              QStringLiteral("Impossible d'écrire dans ") + patientFile() + QLatin1Char('.'));
    removePatientFile();
    EXPECT_TRUE(window->close());
}

class Keyboard : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        writePatientFile(patientFileWith({"2", "2,2", "2,4", "2,6", "2,8"}));
        openWindow();
        showWindow();
    }
    void TearDown() override
    {
        window->hide();
        WindowTest::TearDown();
    }
    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
        QCoreApplication::processEvents();
    }
};

TEST_F(Keyboard, TabVisitsEveryControlInTheOrderTheWindowReads)
{
    const QWidget* const expected[] = {
        indicationComboBox(), targetEdit(),        sampleDateEdit(),   inrEdit(),
        adviceText(),         followUpCells(4, 1), nextTestDateEdit(), banner(),
        indicationComboBox()};
    indicationComboBox()->setFocus(Qt::TabFocusReason);
    for (std::size_t i = 1; i < std::size(expected); ++i) {
        press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected[i]) << "stop " << i;
    }
    for (std::size_t i = std::size(expected) - 1; i > 0; --i) {
        press(Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), expected[i - 1]) << "back to stop " << i - 1;
    }
}

TEST_F(Keyboard, ArrowsMoveInTheTableWhichTabEntersWhereItWasLeft)
{
    followUpCells(4, 1)->setFocus(Qt::TabFocusReason);
    const std::tuple<int, int, int> moves[] = {
        // key, then the row and column (from 0) of the cell reached
        {Qt::Key_Up, 3, 1},    {Qt::Key_Left, 3, 0}, {Qt::Key_Left, 3, 0}, {Qt::Key_End, 3, 2},
        {Qt::Key_Right, 3, 2}, {Qt::Key_Home, 3, 0}, {Qt::Key_Up, 2, 0},   {Qt::Key_Down, 3, 0},
    };
    for (const auto& [key, row, column] : moves) {
        press(key);
        EXPECT_EQ(QApplication::focusWidget(), followUpCells(row, column)) << key;
    }
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), nextTestDateEdit());
    press(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), followUpCells(3, 0)) << "the cell last visited";
    EXPECT_EQ(cell(4, 2), QStringLiteral("2,6")) << "moving changes nothing";
}

TEST_F(Keyboard, DeleteInACellOrTheMenuClearsItsRow)
{
    FollowUpWindow& w = *window;
    w.reload();
    followUpCells(1, 2)->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Delete);
    EXPECT_EQ(cell(2, 1), QStringLiteral("?"));
    EXPECT_EQ(cell(2, 2), QStringLiteral("0"));
    EXPECT_EQ(cell(2, 3), QStringLiteral("?"));
    EXPECT_EQ(chartWidget()->value(2, 2), 0.0);
    EXPECT_EQ(cell(3, 2), QStringLiteral("2,4"));

    // Each item of the menu names the row it clears.
    emit clearRowMenu()->aboutToShow();
    QStringList items;
    for (QAction* action : clearRowMenu()->actions())
        items << action->text();
    EXPECT_EQ(items,
              QStringList({"Ligne &1 : 01/12/2004, INR 2", "Ligne &2 : sans résultat",
                           "Ligne &3 : 03/12/2004, INR 2,4", "Ligne &4 : 04/12/2004, INR 2,6",
                           "Ligne &5 : 05/12/2004, INR 2,8"}));
    clearRowActions(3)->trigger();
    EXPECT_EQ(cell(4, 2), QStringLiteral("0"));
    EXPECT_EQ(cell(5, 2), QStringLiteral("2,8"));
    EXPECT_TRUE(readPatientFile().contains("INR=2,6")) << "clearing does not save";
}

TEST_F(Keyboard, TheSampleDateIsChosenFromTheKeyboardAndTheInrComesNext)
{
    clock = [] { return QDate(2004, 12, 13); };
    sampleDateEdit()->setText(QStringLiteral("13/12/2004"));
    inrEdit()->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), sampleDateEdit()) << "the date field keeps the focus";
    press(Qt::Key_Down, Qt::AltModifier);
    ASSERT_NE(sampleDateEdit()->calendar(), nullptr);
    ASSERT_TRUE(sampleDateEdit()->calendar()->isVisible());
    press(Qt::Key_Left);
    press(Qt::Key_Return);
    EXPECT_EQ(sampleDateEdit()->text(), QStringLiteral("12/12/2004"));
    EXPECT_EQ(QApplication::focusWidget(), inrEdit());
}

TEST_F(Keyboard, TheUsualShortcutsRunTheirCommands)
{
    FollowUpWindow& w = *window;
    inrEdit()->setFocus();
    int printed = 0;
    int helped = 0;
    QObject::connect(printChartAction(), &QAction::triggered, [&printed] { ++printed; });
    QObject::connect(helpAction(), &QAction::triggered, [&helped] { ++helped; });
    // The commands themselves open dialogs and viewers: only their triggering is watched here.
    printChartAction()->disconnect(&w);
    helpAction()->disconnect(&w);
    press(Qt::Key_P, Qt::ControlModifier);
    press(Qt::Key_F1);
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(helped, 1);
    EXPECT_TRUE(inrEdit()->text().isEmpty()) << "the INR field takes none of them";
    press(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(w.isVisible());
}

using ScreenReader = WindowTest;

QString accessibleName(QObject* object)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible ? accessible->text(QAccessible::Name) : QStringLiteral("(none)");
}

TEST_F(ScreenReader, EveryControlIsNamedAfterItsOwnLabel)
{
    writePatientFile(patientFileWith({"2", "2,2", "2,4", "2,6", "2,8"}));
    openWindow();
    const std::tuple<QObject*, QString> names[] = {
        {indicationComboBox()->lineEdit(), "Indication :"},
        {patientNameEdit(), "Nom du patient"},
        {targetEdit(), "Objectif :"},
        {sampleDateEdit(), "Date du prélèvement :"},
        {sampleDateEdit()->button(), "Ouvrir le calendrier"},
        {inrEdit(), "Valeur de l'INR dosé :"},
        {adviceText(), "Adaptation de la posologie :"},
        {nextTestDateEdit(), "Date du prochain INR :"},
        {chartWidget(), "Graphique du suivi de l'INR"},
        {followUpCells(0, 0), "Ligne 1, Date"},
        {followUpCells(2, 1), "Ligne 3, INR"},
        {followUpCells(4, 2), "Ligne 5, Dose"},
        {banner(), banner()->Text()},
    };
    for (const auto& [object, name] : names)
        EXPECT_EQ(accessibleName(object), name) << name.toStdString();

    // Each field is labelled by its own label. (On Linux a list's name is its
    // current item: a screen reader says its label from this relation.)
    const std::tuple<QWidget*, QLabel*> labelled[] = {
        {indicationComboBox(), indicationLabel()},
        {targetEdit(), targetLabel()},
        {sampleDateEdit(), sampleDateLabel()},
        {inrEdit(), inrLabel()},
        {adviceText(), adviceLabel()},
        {nextTestDateEdit(), nextTestDateLabel()},
    };
    for (const auto& [field, label] : labelled) {
        const auto relations =
            QAccessible::queryAccessibleInterface(field)->relations(QAccessible::Label);
        // Its group box's caption labels it too.
        EXPECT_TRUE(std::any_of(
            relations.begin(), relations.end(),
            [label = label](const auto& relation) { return relation.first->object() == label; }))
            << label->text().toStdString();
    }
}

TEST_F(ScreenReader, TheChartDescribesTheValuesItShows)
{
    writePatientFile(patientFileWith({"0", "2,2", "2,4", "2,6", "3,8"}, "INR entre 2,5 et 3,5"));
    openWindow();
    window->reload();
    EXPECT_EQ(
        chartWidget()->accessibleDescription(),
        QStringLiteral("Norme inférieure 2,5, norme supérieure 3,5. INR : le 02/12/2004, "
                       "2,2 ; le 03/12/2004, 2,4 ; le 04/12/2004, 2,6 ; le 05/12/2004, 3,8."));
    answerYes = true;
    window->resetTable();
    EXPECT_EQ(chartWidget()->accessibleDescription(),
              QStringLiteral("Norme inférieure 2,5, norme supérieure 3,5. Aucun résultat."));
}

// The focus stays in the INR field after an advice; the advice comes with it.
TEST_F(ScreenReader, TheAdviceIsSaidWithTheInrFieldThatKeepsTheFocus)
{
    writePatientFile(patientFileWith({"2", "2,2", "2,4", "2,6", "2,8"}));
    clock = [] { return QDate(2004, 12, 13); };
    openWindow();
    sampleDateEdit()->setText(QStringLiteral("13/12/2004"));
    inrEdit()->setText(QStringLiteral("1,8"));
    window->advise();
    ASSERT_FALSE(adviceText()->text().isEmpty());
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(inrEdit());
    EXPECT_EQ(field->text(QAccessible::Description),
              QStringLiteral("Conseil : ") + adviceText()->text());
    window->startNewAdvice();
    EXPECT_TRUE(field->text(QAccessible::Description).isEmpty());
}

} // namespace
