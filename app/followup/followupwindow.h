#pragma once

#include "followup.h"
#include "followupenvironment.h"
#include "historyloading.h"
#include "tcolor.h"

#include <QDate>
#include <QList>
#include <QMainWindow>
#include <QStringList>
#include <array>
#include <exception>
#include <functional>
#include <optional>

class ChartStyleMarks;
class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QStatusBar;
class QToolBar;
class TAboutBox;
class TALScrollingText;
class TAlignEdit;
class TDateEdit;
class TPlotvixGraph;
struct InrResult;
struct TargetRange;

// The follow-up window: it shows the follow-up (FollowUp) and sends the
// patient's commands to it; the patient file it is given holds the follow-up
// between runs.
class FollowUpWindow : public QMainWindow
{
    Q_OBJECT
public:
    using Clock = FollowUpEnvironment::Clock;

    explicit FollowUpWindow(FollowUpEnvironment environment, QWidget* parent = nullptr);
    ~FollowUpWindow() override;

    QString patientFilePath() const;
    const FollowUp& followUp() const;
    // Shows another state of the follow-up, as a reading of the file does;
    // stores nothing.
    void setFollowUp(const FollowUp& followUp);

    // Called once the window is made, before it shows: tells what the start
    // met (an error, a patient file set aside) and, at the first start, asks
    // for the patient's name and stores it. The window's constructor shows no
    // dialog.
    void finishStartUp();

    // The window's whole state, to and from the patient file.
    void saveState();
    void loadState();
    // Draws the chart from the target and the follow-up cells.
    void updateChart();

    // The advice command's work: the typed INR advised on, recorded and
    // stored. A text that is no date or no INR, a date the history cannot keep
    // or a failed save stops it with the program's error and its French
    // message; a history that could not take the result is said the same way
    // once everything else is done. advise() shows these errors.
    void giveAdvice();

    // Filters one character typed in the INR field; returns the character that
    // reaches the field, or 15 when it is refused.
    char16_t filterInrCharacter(char16_t key);

public slots:
    // The commands of the menus, the toolbar and the row numbers.
    void advise();
    void startNewAdvice();
    void copyLastResult();
    void copyChart();
    void printChart();
    void resetTable();
    void clearRow(int row);
    void showChartAsBars();
    void showChartAsLines();
    void changePatient();
    void showHistory();
    void showHelp();
    void about();
    void quit();

    // The window's answers to its own life and to its fields.
    void startUp(); // the follow-up read, today shown; shows no dialog
    void reload();  // at each activation: the stored state read again, the chart redrawn
    void resizeChart();
    void closeHelp();
    void updateTarget(); // the target of the indication the patient chose or typed
    void focusInrEdit();
    // The sample date moves on to the new day, unless the patient picked a date.
    void followToday();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The controls, each named after its member (the cells "followUpCell_<row>_<column>",
    // the row numbers "rowNumber_<row>", the row items "clearRowAction_<row>", from 1).
    QFrame* toolBarFrame = nullptr;
    QToolBar* toolBar = nullptr;
    QFrame* treatmentPanel = nullptr;
    QGroupBox* treatmentGroupBox = nullptr;
    QLabel* indicationLabel = nullptr;
    QComboBox* indicationComboBox = nullptr;
    QLabel* targetLabel = nullptr;
    QLineEdit* targetEdit = nullptr;
    QFrame* resultsPanel = nullptr;
    QGroupBox* resultsGroupBox = nullptr;
    QLabel* sampleDateLabel = nullptr;
    TDateEdit* sampleDateEdit = nullptr;
    QLabel* inrLabel = nullptr;
    QLineEdit* inrEdit = nullptr;
    QLabel* adviceLabel = nullptr;
    QLineEdit* adviceText = nullptr;
    QLineEdit* patientNameEdit = nullptr;    // hidden: the patient's name, for a screen reader
    QPlainTextEdit* clipboardText = nullptr; // hidden: the text a copy puts on the clipboard
    QGroupBox* followUpGroupBox = nullptr;
    std::array<QLabel*, 3> columnHeadings{};
    std::array<QLabel*, 5> rowNumbers{};
    // Row r, column c (both from 0): the sample date, the INR, the dose change.
    std::array<std::array<TAlignEdit*, 3>, 5> followUpCells{};
    QFrame* chartPanel = nullptr;
    TPlotvixGraph* chartWidget = nullptr;
    QFrame* nextTestPanel = nullptr;
    QLabel* nextTestDateLabel = nullptr;
    QLineEdit* nextTestDateEdit = nullptr;
    TALScrollingText* banner = nullptr;
    QStatusBar* statusLine = nullptr;
    TAboutBox* aboutBox = nullptr;
    // Menus, and one action per command, shared by the menu and the toolbar.
    QMenu* fileMenu = nullptr;
    QMenu* editMenu = nullptr;
    QMenu* helpMenu = nullptr;
    QAction* startNewAdviceAction = nullptr; // "&Nouveau conseil"
    QAction* adviseAction = nullptr;         // "&Conseil sur le INR dosé"
    QAction* copyLastResultAction = nullptr; // "Copier le &INR"
    QAction* copyChartAction = nullptr;      // "Copier le &Graphique"
    QAction* printChartAction = nullptr;     // "&Imprimer le graphique"
    QAction* resetTableAction = nullptr;     // "&Réinitialiser le tableau..."
    QMenu* clearRowMenu = nullptr;           // "Effacer la &ligne", one item per row
    std::array<QAction*, 5> clearRowActions{};
    QAction* helpAction = nullptr;      // "&Rubriques de l'aide"
    QAction* quitAction = nullptr;      // "&Quitter"
    QAction* barChartAction = nullptr;  // "Courbe en barres", checkable
    QAction* lineChartAction = nullptr; // "Courbe en lignes", checkable
    // The menu entries of the two chart-style actions.
    ChartStyleMarks* chartStyleMarks = nullptr;
    QAction* changePatientAction = nullptr;
    QAction* aboutAction = nullptr;
    QAction* historyAction = nullptr;

    // The controls show the follow-up as it is now.
    void showFollowUp();
    void correctPatientName(const QString& name);
    void startFollowUpOf(const QString& name);
    void createActions();
    void createMenus();
    void createToolBar(QWidget* client);
    void createTreatmentPanel(QWidget* client);
    void createResultsPanel(QWidget* client);
    void createFollowUpTable();
    void createNextTestPanel(QWidget* client);
    void createTabOrder();
    void nameControls();
    // The table is one stop of the Tab chain, at the cell last visited.
    void makeCurrentCell(QWidget* current);
    // Arrow keys move between the cells, Delete clears the row; true when taken.
    bool moveInTable(QObject* watched, QEvent* event);
    void nameClearRowActions();
    QString chartDescription(const TargetRange& range) const;
    void setAdvice(const QString& text, TColor background, TColor textColor);
    void clearAdvice();
    bool filterInrKey(QKeyEvent* event);
    // Beeps and says in the status line what was refused and how an INR is written.
    void refuseInput(const QString& what);
    void showToday();
    void showPatientInCaption();
    QDate today() const;

    const FollowUpEnvironment m_environment;
    FollowUp m_followUp;
    // The text the sample date field was given as today's date: while it still
    // shows it and no date was picked, the field follows the current day.
    QString m_todayShown;
    bool m_sampleDatePicked = false;
    bool m_shownOnce = false;
    // What the start met, told by finishStartUp: an error, a notice, no name yet.
    std::exception_ptr m_startFailure;
    std::optional<QString> m_startNotice;
    bool m_nameMissing = false;
    // Asked once: the advice is cleared at every change of the INR text.
    const bool m_highContrast;
    // The history read for the history window, kept from one opening to the next.
    HistoryCache m_historyCache;
};
