#pragma once

#include "tcolor.h"

#include <QList>
#include <QMainWindow>
#include <array>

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

// The follow-up window. It keeps its whole working state in the texts of its
// controls and the check marks of the two chart-style items; the patient file
// beside the executable holds that state between runs.
class FollowUpWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit FollowUpWindow(QWidget* parent = nullptr);
    ~FollowUpWindow() override;

    // The patient file: beside the program when its folder can hold it, else in
    // the user's data folder.
    static QString PatientFilePath();

    void SauveOptions();
    void ChargeOptions();
    // The results stored in the patient file's table, oldest first.
    static QList<InrResult> StoredResults();
    void DessinerGraphique();

    // Commands and event handlers.
    void FormCreate();
    void FormActivate();
    void FormResize();
    void FormDestroy();
    void ComboBox1Change();
    void ComboBox1Click();
    void DateEdit1Enter();
    void tlbCalculClick();
    void tlbNouveauClick();
    void tlbCopierINRClick();
    void tlbCopierGraphiqueClick();
    void tlbImprimerClick();
    void tlbInitialiserClick();
    void tlbAideClick();
    void tlbQuitterClick();
    void Aproposde1Click();
    void Changerdutilisateur1Click();
    void Historique1Click();
    void Courbeenbarres1Click();
    void Courbeenlignes1Click();
    void ClearRow(int row);

    // Filters one character typed in the INR field; returns the character that
    // reaches the field, or 15 when it is refused.
    char16_t Edit2KeyPress(char16_t key);

    // The controls, named as the window's description names them.
    QFrame* ControlBar1 = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QFrame* Panel1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QFrame* Panel2 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLabel* Label5 = nullptr;
    TDateEdit* DateEdit1 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit5 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    std::array<QLabel*, 3> columnHeadings{};            // Label6, Label7, Label8
    std::array<QLabel*, 5> rowNumbers{};                // Label9 .. Label13
    std::array<std::array<TAlignEdit*, 3>, 5> alEdit{}; // alEdit_r_c is alEdit[r - 1][c - 1]
    QFrame* Panel3 = nullptr;
    TPlotvixGraph* PlotvixGraph1 = nullptr;
    QFrame* Panel4 = nullptr;
    QLabel* Label20 = nullptr;
    QLineEdit* Edit4 = nullptr;
    TALScrollingText* ALScrollingText1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    TAboutBox* AboutBox1 = nullptr;

    // Menus, and one action per command, shared by the menu and the toolbar.
    QMenu* Fichier1 = nullptr;
    QMenu* Edition1 = nullptr;
    QMenu* Aide1 = nullptr;
    QAction* tlbNouveau = nullptr;         // also "&Nouveau conseil"
    QAction* tlbCalcul = nullptr;          // also "&Conseil sur le INR dosé"
    QAction* tlbCopierINR = nullptr;       // also "Copier le &INR"
    QAction* tlbCopierGraphique = nullptr; // also "Copier le &Graphique"
    QAction* tlbImprimer = nullptr;        // also "&Imprimer le graphique"
    QAction* tlbInitialiser = nullptr;
    QAction* tlbAide = nullptr;    // also "&Rubriques de l'aide"
    QAction* tlbQuitter = nullptr; // also "&Quitter"
    QAction* Courbeenbarres1 = nullptr;
    QAction* Courbeenlignes1 = nullptr;
    QAction* Changerdutilisateur1 = nullptr;
    QAction* Aproposde1 = nullptr;
    QAction* Historique1 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createActions();
    void createMenus();
    void createToolBar(QWidget* client);
    void createTopPanel(QWidget* client);
    void createResultsPanel(QWidget* client);
    void createFollowUpTable();
    void createBottomPanel(QWidget* client);
    void askPatientName();
    void setAdvice(const QString& text, TColor background, TColor textColor);
    bool filterInrKey(QKeyEvent* event);

    bool m_shownOnce = false;
};
