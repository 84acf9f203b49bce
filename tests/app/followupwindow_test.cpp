#include "window_fixture.h"

#include "alignedit.h"
#include "dateedit.h"
#include "dialogs.h"
#include "plotvixgraph.h"

#include <QAction>
#include <QApplication>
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
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

using Layout = WindowTest;

// Separators become "-", so a single list comparison covers the order, the grouping and the texts
// of a menu, including the "&" in front of each access key.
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
    // geometry() is relative to the parent widget, which is why two group boxes can both stand at
    // (8, 8). The cell arrays count from 0 and rows are 24 pixels apart: row 0 is at y 40, row 2
    // at 40 + 2 * 24 = 88, row 4 at 136. Neighbouring cells share one pixel of border: the first
    // column ends at 24 + 73 = 97 and the second begins at 96.
    const std::tuple<QWidget*, QRect> places[] = {
        {w.treatmentPanel, QRect(3, 32, 526, 73)},
        {w.treatmentGroupBox, QRect(8, 8, 513, 57)},
        {w.indicationComboBox, QRect(80, 24, 209, 21)},
        {w.targetEdit, QRect(352, 24, 145, 21)},
        {w.resultsPanel, QRect(3, 108, 526, 273)},
        {w.resultsGroupBox, QRect(8, 8, 513, 81)},
        {w.sampleDateEdit, QRect(176, 16, 113, 21)},
        {w.inrEdit, QRect(440, 16, 57, 21)},
        {w.adviceText, QRect(176, 48, 321, 21)},
        {w.followUpGroupBox, QRect(8, 96, 513, 169)},
        {w.chartPanel, QRect(208, 16, 297, 145)},
        {w.nextTestPanel, QRect(3, 384, 526, 33)},
        {w.nextTestDateEdit, QRect(128, 6, 73, 21)},
        {w.statusLine, QRect(0, 421, 532, 19)},
        {w.toolBar, QRect(11, 2, 515, 22)},
        {w.followUpCells[0][0], QRect(24, 40, 73, 21)},
        {w.followUpCells[2][1], QRect(96, 88, 49, 21)},
        {w.followUpCells[4][2], QRect(144, 136, 49, 21)},
    };
    for (const auto& [widget, rect] : places)
        EXPECT_EQ(widget->geometry(), rect) << widget->metaObject()->className();
    // For labels the position alone is compared, as the size of a text varies with the font.
    EXPECT_EQ(w.indicationLabel->pos(), QPoint(22, 28));
    EXPECT_EQ(w.rowNumbers[4]->pos(), QPoint(8, 140));
    // This agrees with the status line above: it is 532 wide and ends at 421 + 19 = 440.
    EXPECT_EQ(w.centralWidget()->size(), QSize(532, 440));
}

TEST_F(Layout, TheChartsLegendNamesEachSeriesAfterABoldStarOfItsColour)
{
    writePatientFile(patientFileWith({"2", "2", "2", "2", "2"}));
    openWindow();
    EXPECT_EQ(labelsLeftToRight(window->chartPanel), followUpLegendSeen());
}

TEST_F(Layout, CaptionsTextsAndCellsAreThoseOfTheWindow)
{
    writePatientFile(patientFileWith({"2", "2", "2", "2", "2"}));
    openWindow();
    FollowUpWindow& w = *window;
    EXPECT_EQ(w.treatmentGroupBox->title(), QStringLiteral("Traitement AVK : "));
    EXPECT_EQ(w.resultsGroupBox->title(), QStringLiteral("Résultats patient : "));
    EXPECT_EQ(w.followUpGroupBox->title(), QStringLiteral("Suivi de l'INR : "));
    EXPECT_EQ(w.inrLabel->text(), QStringLiteral("Valeur de l'INR dosé :"));
    EXPECT_EQ(w.adviceLabel->text(), QStringLiteral("Adaptation de la posologie :"));
    EXPECT_EQ(w.nextTestDateLabel->text(), QStringLiteral("Date du prochain INR :"));
    EXPECT_EQ(w.indicationComboBox->count(), 10);
    EXPECT_TRUE(w.indicationComboBox->isEditable());
    EXPECT_TRUE(w.targetEdit->isReadOnly());
    EXPECT_TRUE(w.adviceText->isReadOnly());
    // The window is not shown in this test, so isVisible() would be false for any child.
    // isVisibleTo() tells whether the field would appear once the window is shown, which makes it
    // a real check for a hidden field.
    EXPECT_FALSE(w.patientNameEdit->isVisibleTo(&w));
    EXPECT_FALSE(w.clipboardText->isVisibleTo(&w));
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(w.rowNumbers[r]->text(), QString::number(r + 1));
        for (int c = 0; c < 3; ++c) {
            TAlignEdit* cell = w.followUpCells[r][c];
            // Object names count from 1 and the array from 0: followUpCells[0][0] is
            // followUpCell_1_1.
            EXPECT_EQ(cell->objectName(),
                      QStringLiteral("followUpCell_%1_%2").arg(r + 1).arg(c + 1));
            EXPECT_TRUE(cell->isReadOnly());
            // Tests just the Tab bit of the policy, so a cell may still take the focus in another
            // way, such as a click.
            EXPECT_FALSE(cell->focusPolicy() & Qt::TabFocus);
            EXPECT_EQ(cell->Alignment(), c == 0 ? taLeftJustify : taCenter);
            // With the same colour for both states, a cell does not change its look when it gets
            // the focus.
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
    EXPECT_EQ(menuTexts(w.fileMenu), QStringList({"&Nouveau conseil", "&Conseil sur le INR dosé",
                                                  "-", "&Imprimer le graphique", "-", "&Quitter"}));
    EXPECT_EQ(menuTexts(w.editMenu),
              QStringList({"Copier le &INR", "Copier le &Graphique", "-", "Courbe en barres",
                           "Courbe en lignes", "-", "Changer d'utilisateur", "-", "&Historique…"}));
    EXPECT_EQ(menuTexts(w.helpMenu), QStringList({"&Rubriques de l'aide", "-", "A &propos de..."}));
    EXPECT_TRUE(w.barChartAction->isCheckable());
    EXPECT_TRUE(w.lineChartAction->isCheckable());
    // findChildren searches the whole tree below the window, so toolbar actions are covered as
    // well as menu entries. An access key written with "&" is not a shortcut and does not count
    // here.
    for (QAction* action : w.findChildren<QAction*>())
        EXPECT_TRUE(action->shortcut().isEmpty()) << action->text().toStdString();

    QStringList hints;
    for (QAction* action : w.toolBar->actions())
        hints << (action->isSeparator() ? QStringLiteral("-") : action->toolTip());
    EXPECT_EQ(hints,
              QStringList({"Effacer la valeur de l'INR mesuré.", "Calcul des conseils pour l'INR.",
                           "-", "Copier la date et la valeur de l'INR vers le Presse-papier.",
                           "Copier le graphique vers le Presse-papier.", "Imprimer le graphique.",
                           "-", "Réinitialiser toutes les valeurs du tableau.", "-",
                           "Aide de l'application.", "Quitter l'application."}));
    // A separator has neither icon nor button to check. An icon whose picture could not be loaded
    // gives a null pixmap, which is how a missing image shows up here.
    for (QAction* action : w.toolBar->actions()) {
        if (!action->isSeparator()) {
            EXPECT_FALSE(action->icon().pixmap(16, 16).isNull()) << action->toolTip().toStdString();
            auto* button = qobject_cast<QToolButton*>(w.toolBar->widgetForAction(action));
            // An assertion that ends the test, because the next line dereferences the button.
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
        }
    }
}

TEST_F(Layout, TheWindowKeepsItsSizeHasNoMaximizeButtonAndTabsThroughItsFields)
{
    writePatientFile(patientFileWith({"2", "2", "2", "2", "2"}));
    openWindow();
    FollowUpWindow& w = *window;
    // Equal minimum and maximum sizes are what stops the user from resizing the window, whatever
    // the size itself is.
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowMinimizeButtonHint);

    // A widget has the keyboard focus only in a shown, active window, so the focus checks have to
    // come after this call.
    showWindow();
    EXPECT_TRUE(w.inrEdit->hasFocus());
    // The key goes to whichever widget has the focus at that moment, so repeated calls walk along
    // the tab chain. Events are processed afterwards so that a focus change put off to the event
    // loop is done before the next check.
    const auto pressTab = []() {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(QApplication::focusWidget(), &tab);
        QCoreApplication::processEvents();
    };
    // Tab from the INR field enters the date field, which hands the focus straight back.
    pressTab();
    EXPECT_TRUE(w.inrEdit->hasFocus());
    // Tab has just come back to the INR field, so the rest of the chain is entered by hand at the
    // combo box. The target field is read-only but still a Tab stop, unlike the cells of the
    // table.
    w.indicationComboBox->setFocus();
    EXPECT_TRUE(w.indicationComboBox->hasFocus());
    pressTab();
    EXPECT_TRUE(w.targetEdit->hasFocus());
    pressTab();
    EXPECT_TRUE(w.inrEdit->hasFocus());
    w.close();
}

using StartUp = WindowTest;

TEST_F(StartUp, FirstStartAsksForTheNameStoresItAndShowsItInTheCaption)
{
    // No patient file is written beforehand, which is what makes this a first start. The argument
    // is the answer given to the name prompt.
    openWindow(QStringLiteral("Hélène Dupré"));
    EXPECT_TRUE(promptSeen);
    EXPECT_EQ(promptTitle, QStringLiteral("Enregistrement..."));
    EXPECT_EQ(promptLabel, QStringLiteral("Entrez le nom du patient :"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tromblo 1.0 - Suivi INR de Hélène Dupré"));
    EXPECT_EQ(window->sampleDateEdit->text(),
              QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));

    // A fresh installation: first indication, its target, empty rows.
    EXPECT_EQ(window->indicationComboBox->currentText(),
              QStringLiteral("Prévention de la thrombose veineuse"));
    EXPECT_EQ(window->targetEdit->text(), QStringLiteral("INR entre 2 et 3"));
    // cell() counts rows and columns from 1. An empty row is not blank: it holds "?", "0" and "?",
    // the same placeholders that are written to the file.
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(cell(r, 1), QStringLiteral("?"));
        EXPECT_EQ(cell(r, 2), QStringLiteral("0"));
        EXPECT_EQ(cell(r, 3), QStringLiteral("?"));
    }
    EXPECT_EQ(window->nextTestDateEdit->text(), QStringLiteral("?"));
    // The comparison is made on raw bytes to pin the file format: lines end in CR LF and an
    // accented letter takes one byte, 0xE9 for é, where UTF-8 would take two. Just the beginning
    // and the end of the file are compared.
    const QByteArray stored = readPatientFile();
    EXPECT_TRUE(stored.startsWith("[Default]\r\nSettings=00\r\n[Traitement]\r\n"));
    EXPECT_TRUE(stored.endsWith("[Enregistrement]\r\nNom=H\xE9l\xE8ne Dupr\xE9\r\n"));

    // The chart can be drawn from that state without a conversion error.
    EXPECT_NO_THROW(window->reload());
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
    // A null string stands for a cancelled prompt. The empty name is written all the same, and the
    // next start treats it as no name at all.
    openWindow(QString());
    EXPECT_TRUE(promptSeen);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tromblo 1.0 - Suivi INR de "));
    EXPECT_TRUE(readPatientFile().endsWith("[Enregistrement]\r\nNom=\r\n"));
    // The first window is destroyed before the second is made, so the second start has nothing but
    // the file to go by.
    window.reset();
    openWindow(QStringLiteral("Paul"));
    EXPECT_TRUE(promptSeen);
}

using Life = WindowTest;

TEST_F(Life, ActivationReloadsTheStoredStateButKeepsTheIndicationChosen)
{
    writePatientFile(patientFileWith({"2", "2,5", "3", "3,5", "4"}));
    openWindow();
    window->clearRow(3);
    window->resetTable();
    chooseIndication(5);
    EXPECT_EQ(window->targetEdit->text(), QStringLiteral("INR entre 2,5 et 3,5 voire 4"));
    window->reload();
    EXPECT_EQ(cell(3, 2), QStringLiteral("3"));
    EXPECT_EQ(cell(5, 2), QStringLiteral("4"));
    EXPECT_EQ(window->nextTestDateEdit->text(), QStringLiteral("04/01/2005"));
    EXPECT_EQ(window->chartWidget->value(2, 3), 3.0) << "the chart is fed from the stored rows";
    // The indication is the patient's choice, stored when made.
    EXPECT_EQ(window->indicationComboBox->currentText(),
              QStringLiteral("Prothèse valvulaire mécanique"));
    EXPECT_EQ(window->targetEdit->text(), QStringLiteral("INR entre 2,5 et 3,5 voire 4"));
    EXPECT_EQ(window->chartWidget->value(3, 1), 3.5) << "the chart draws the chosen range";
    const QByteArray stored = readPatientFile();
    EXPECT_TRUE(stored.contains("[Reference]\r\nValeur=INR entre 2,5 et 3,5 voire 4\r\n"));
    EXPECT_TRUE(stored.contains("[INR3]\r\nDate=03/12/2004\r\nINR=3\r\n"))
        << "choosing an indication stores nothing else";
}

TEST_F(StartUp, AnErrorDuringStartUpIsShownAndTheWindowIsStillMade)
{
    blockPatientFile();
    CapturedBox box;
    // The constructor does not return while the name prompt is open, so the answer must be armed
    // before it runs. The message box handler is armed from inside, after the prompt is accepted,
    // because the error appears only when the name is then written to the blocked file.
    whenModalOpens([&box](QWidget* prompt) {
        static_cast<QInputDialog*>(prompt)->accept();
        acceptNextMessageBox(box);
    });
    window = std::make_unique<FollowUpWindow>();
    EXPECT_TRUE(box.seen);
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("Impossible d'écrire dans ")));
    // The caption with the patient's name is set after the name is stored, so a failed write
    // leaves the general caption in place.
    EXPECT_EQ(window->windowTitle(),
              QStringLiteral("Tromblo 1.0 - Logiciel patient anticoagulé AVK "))
        << "the steps after the failing one are left undone";
}

// A colour text the chart cannot read, in the scheme file beside the program,
// is an error the window shows: it must not stop the program from starting.
TEST_F(StartUp, ABadColourInTheSchemeFileIsShownAndTheWindowStillOpens)
{
    const QString schemeFile = QCoreApplication::applicationDirPath() + "/MERIDAN.INI";
    // Used as a scope guard: a shared_ptr calls its deleter even when it holds a null pointer, so
    // the file is removed on each way out, a failed ASSERT included. A scheme file left beside the
    // program would spoil later tests that open a window.
    const auto removeSchemeFile =
        std::shared_ptr<void>(nullptr, [&](void*) { QFile::remove(schemeFile); });
    // A word, an empty text and twelve hexadecimal digits, which need 48 bits and so overflow a
    // 32-bit colour.
    for (const char* bad : {"bleu", "", "$FFFFFFFFFFFF"}) {
        {
            // The inner block closes the file, and so flushes it, before the window reads it.
            // Opening with WriteOnly also empties it, so nothing stays from the previous round.
            QFile file(schemeFile);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray("[Scheme1]\r\n2=") + bad + "\r\n");
        }
        writePatientFile(patientFileWith({"2", "2", "2", "2", "2"}));
        QStringList shown;
        // A repeating timer, as one start may show more than one box. It keeps firing while a box
        // is open, because a modal box runs its own event loop, and each tick accepts the box then
        // active.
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
        // The message quotes the faulty text unchanged, so the first box must name the value
        // written in this round.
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
    // The cleared row serves as a probe: "0" stays as long as nothing reloads the file, and "2,5"
    // returns as soon as something does.
    window->clearRow(2);
    CapturedBox box;
    acceptNextMessageBox(box);
    ShowErrorBox(QStringLiteral("panne"));
    EXPECT_TRUE(box.seen);
    EXPECT_EQ(cell(2, 2), QStringLiteral("0")) << "the error box must not reload the file";

    // A box opened from another dialog returns to that dialog.
    QDialog outer(window.get());
    outer.setModal(true);
    // show() returns at once, where exec() would block, so the test can open a box on top of this
    // dialog and then look at the table while the dialog is still up.
    outer.show();
    acceptNextMessageBox(box);
    ShowInformation(QStringLiteral("info"));
    EXPECT_EQ(cell(2, 2), QStringLiteral("0"));
    outer.hide();
    EXPECT_EQ(cell(2, 2), QStringLiteral("2,5")) << "a dialog of the program reloads on return";

    // The reload has filled the row again, so it is cleared once more to make the next reload
    // visible.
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
    // Clearing the row changes the window alone; the check below finds the change in the file
    // because close() wrote it.
    window->clearRow(1);
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(readPatientFile().contains("[INR1]\r\nDate=?\r\nINR=0\r\nPosologie=?\r\n"));
}

TEST_F(Life, AFailedSaveAtACloseRequestKeepsTheWindowOpenWithTheErrorBox)
{
    writePatientFile(patientFileWith({"2", "2,5", "3", "3,5", "4"}));
    openWindow();
    showWindow();
    // Blocked after the window has opened, so that start-up succeeds and the save at closing is
    // the step that fails.
    blockPatientFile();
    CapturedBox box;
    acceptNextMessageBox(box);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(box.seen);
    EXPECT_EQ(box.title, QStringLiteral("Tromblo 1.0"));
    EXPECT_EQ(box.text,
              QStringLiteral("Impossible d'écrire dans ") + patientFile() + QLatin1Char('.'));
    // Lifts the block so that the save can succeed. The second close shows that a refusal is not
    // final: the same window closes once the file can be written.
    removePatientFile();
    EXPECT_TRUE(window->close());
}

} // namespace
