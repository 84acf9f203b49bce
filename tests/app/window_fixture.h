#pragma once

#include "application.h"
#include "followupwindow.h"
#include "inrhistory.h"
#include "test_support.h"

#include <QApplication>
#include <QByteArray>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QPrinter>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QStatusBar;
class QToolBar;
class TALScrollingText;
class TAlignEdit;
class TDateEdit;
class TPlotvixGraph;

// Each test starts from a patient file of its own choosing (or none) in a
// folder of its own, and opens the window on it.
class WindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // As the program's entry does.
        Application::setTitle(QStringLiteral("Tromblo 1.0"));
        removePatientFile();
        watchQuestions();
    }
    void TearDown() override
    {
        window.reset();
        questionWatch.stop();
        removePatientFile();
    }

    // Every question the window asks ("Oui" / "Non") is answered with
    // answerYes and its text kept in questionsAsked, so that a test of
    // something else does not stop at a question it did not expect.
    void watchQuestions();

    QString patientFile() const { return patientFolder.filePath(QStringLiteral("tromblo.ini")); }

    QString historyFile() const { return InrHistory::besidePatientFile(patientFile()).fileName(); }

    // The colour-scheme file the window's chart reads.
    QString colourSchemeFile() const
    {
        return patientFolder.filePath(QStringLiteral("MERIDAN.INI"));
    }

    // What the window of this test is given: its own files, printer and day.
    FollowUpEnvironment environment();

    // The history beside the patient file goes with it.
    void removePatientFile()
    {
        QDir().rmdir(patientFile());
        QFile::remove(patientFile());
        QDir().rmdir(historyFile());
        QFile::remove(historyFile());
    }

    void writePatientFile(const QByteArray& bytes)
    {
        QFile file(patientFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray readPatientFile() const
    {
        QFile file(patientFile());
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray();
        return file.readAll();
    }

    // Makes every later save fail: a folder stands where the file should be.
    void blockPatientFile()
    {
        QFile::remove(patientFile());
        ASSERT_TRUE(QDir().mkdir(patientFile()));
    }

    // Opens the window; when the first start asks for a name, answers with
    // this one (a null name cancels the prompt).
    void openWindow(const QString& nameToType = QStringLiteral("Jean Test"))
    {
        promptSeen = false;
        window = std::make_unique<FollowUpWindow>(environment());
        const ModalAnswer answer([this, nameToType](QWidget* modal) {
            auto* prompt = qobject_cast<QInputDialog*>(modal);
            if (!prompt)
                return;
            promptSeen = true;
            promptTitle = prompt->windowTitle();
            promptLabel = prompt->labelText();
            if (nameToType.isNull()) {
                prompt->reject();
            } else {
                prompt->setTextValue(nameToType);
                prompt->accept();
            }
        });
        window->finishStartUp();
    }

    // Shows the window and lets its first activation run, as the event loop does.
    void showWindow()
    {
        window->show();
        QApplication::setActiveWindow(window.get());
        QCoreApplication::processEvents();
    }

    // The advice for a value typed on a day, as the patient asks for it; what
    // stops it is thrown rather than shown.
    void advise(const QString& date, const QString& inr);

    // The patient chooses an indication from the list.
    void chooseIndication(int index)
    {
        indicationComboBox()->setCurrentIndex(index);
        emit indicationComboBox()->activated(index);
    }

    // The window's controls, found by their object names.
    QLineEdit* inrEdit() const;
    QLineEdit* adviceText() const;
    QLineEdit* targetEdit() const;
    QLineEdit* nextTestDateEdit() const;
    QLineEdit* patientNameEdit() const;
    TDateEdit* sampleDateEdit() const;
    QComboBox* indicationComboBox() const;
    TPlotvixGraph* chartWidget() const;
    QAction* startNewAdviceAction() const;
    QAction* adviseAction() const;
    QAction* copyLastResultAction() const;
    QAction* copyChartAction() const;
    QAction* printChartAction() const;
    QAction* resetTableAction() const;
    QAction* helpAction() const;
    QAction* quitAction() const;
    QAction* barChartAction() const;
    QAction* lineChartAction() const;
    QAction* changePatientAction() const;
    QAction* aboutAction() const;
    QAction* historyAction() const;
    QStatusBar* statusLine() const;
    TALScrollingText* banner() const;
    QToolBar* toolBar() const;
    QLabel* indicationLabel() const;
    QLabel* targetLabel() const;
    QLabel* sampleDateLabel() const;
    QLabel* inrLabel() const;
    QLabel* adviceLabel() const;
    QLabel* nextTestDateLabel() const;
    QMenu* fileMenu() const;
    QMenu* editMenu() const;
    QMenu* helpMenu() const;
    QMenu* clearRowMenu() const;
    QGroupBox* treatmentGroupBox() const;
    QGroupBox* resultsGroupBox() const;
    QGroupBox* followUpGroupBox() const;
    QFrame* treatmentPanel() const;
    QFrame* resultsPanel() const;
    QFrame* chartPanel() const;
    QFrame* nextTestPanel() const;
    QPlainTextEdit* clipboardText() const;
    // Row r, column c (both from 0): the sample date, the INR, the dose change.
    TAlignEdit* followUpCells(int r, int c) const;
    // Row r from 0.
    QLabel* rowNumbers(int r) const;
    QAction* clearRowActions(int r) const;

    // Changes the follow-up the window shows, as a command of the patient
    // would; nothing is stored.
    void changeFollowUp(const std::function<void(FollowUp&)>& change)
    {
        FollowUp changed = window->followUp();
        change(changed);
        window->setFollowUp(changed);
    }

    // Row r, column c of the follow-up table, both from 1.
    QString cell(int r, int c) const;
    void setCell(int r, int c, const QString& text);

    QTemporaryDir patientFolder;
    // The printer the window prints on, a PDF file when a test gives it one.
    QPrinter printer{QPrinter::PrinterResolution};
    // How many times the window asked for its printer.
    int printerAsked = 0;
    std::unique_ptr<FollowUpWindow> window;
    // The window's today, the machine's when empty; set before openWindow.
    FollowUpWindow::Clock clock;
    QTimer questionWatch;
    QStringList questionsAsked;
    bool answerYes = true;
    bool promptSeen = false;
    QString promptTitle;
    QString promptLabel;
};

// A patient file as the Windows program writes it.
QByteArray windowsPatientFile();

// A patient file with these five INR values (dates 01/12/2004 to 05/12/2004),
// the given target text and chart settings.
QByteArray patientFileWith(const QStringList& inrValues,
                           const QString& target = QStringLiteral("INR entre 2 et 3"),
                           const QString& settings = QStringLiteral("00"),
                           const QString& name = QStringLiteral("Jean Test"));

// The labels of an area from left to right as the user reads them, each star
// with its colour and weight: "*[#00ff00 bold] Norme inférieure *[...".
QString labelsLeftToRight(const QWidget* area);

// The legend both windows show beside their INR chart, read that way.
QString followUpLegendSeen();
