#include "followupwindow.h"

#include "aboutbox.h"
#include "alignedit.h"
#include "application.h"
#include "dateedit.h"
#include "edit.h"
#include "followupchart.h"
#include "fonts.h"
#include "htmlhelp.h"
#include "indications.h"
#include "plotvixgraph.h"
#include "scrollingtext.h"
#include "tcolor.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace {

// The size of the area under the menu bar. The constructor adds the menu bar's height to it for
// the whole window.
constexpr int clientWidth = 532;
constexpr int clientHeight = 440;

// No layout manages these widgets, so the label must be sized to its text here; otherwise it would
// keep a default size and could cut the text. The parent owns the label, as with the other helpers
// below.
QLabel* label(QWidget* parent, const QString& text, int x, int y)
{
    auto* result = new QLabel(text, parent);
    result->move(x, y);
    result->adjustSize();
    return result;
}

QFrame* panel(QWidget* parent, int x, int y, int width, int height,
              QFrame::Shadow bevel = QFrame::Raised)
{
    auto* result = new QFrame(parent);
    result->setFrameStyle(QFrame::Panel | bevel);
    result->setLineWidth(1);
    result->setGeometry(x, y, width, height);
    return result;
}

QGroupBox* groupBox(QWidget* parent, const QString& caption, int x, int y, int width, int height)
{
    auto* result = new QGroupBox(caption, parent);
    result->setGeometry(x, y, width, height);
    return result;
}

QLineEdit* edit(QWidget* parent, int x, int y, int width, int height = 21)
{
    auto* result = new TEdit(parent);
    result->setGeometry(x, y, width, height);
    return result;
}

// The window's own legend of the chart: a bold coloured star before a text.
void legendEntry(QWidget* parent, TColor color, int starX, const QString& text)
{
    QLabel* star = label(parent, QStringLiteral("*"), starX, 128);
    QFont bold = star->font();
    bold.setBold(true);
    star->setFont(bold);
    QPalette palette = star->palette();
    palette.setColor(QPalette::WindowText, ToQColor(color));
    star->setPalette(palette);
    star->adjustSize();
    label(parent, text, starX + 8, 126);
}

// Labels draw their text with the WindowText role and edit fields with Text, so both are set and
// one helper serves either kind of widget.
void setTextColor(QWidget* widget, TColor color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, ToQColor(color));
    palette.setColor(QPalette::Text, ToQColor(color));
    widget->setPalette(palette);
}

} // namespace

FollowUpWindow::FollowUpWindow(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FollowUpWindow"));
    setWindowTitle(QStringLiteral("Tromblo 1.0 - Logiciel patient anticoagulé AVK "));
    setWindowIcon(QIcon(QStringLiteral(":/icons/tromblo.png")));
    // System menu and minimize only: the window keeps its size.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    auto* client = new QWidget(this);
    client->setFixedSize(clientWidth, clientHeight);
    setCentralWidget(client);

    createActions();
    createMenus();
    createToolBar(client);
    createTopPanel(client);
    createResultsPanel(client);
    createBottomPanel(client);

    StatusBar1 = new QStatusBar(client);
    StatusBar1->setGeometry(0, 421, clientWidth, 19);
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->showMessage(
        QStringLiteral("Tromblo 1.0 - Ces conseils ne remplacent pas l'avis de votre médecin."));

    AboutBox1 = new TAboutBox(this);
    AboutBox1->SetProductName(QStringLiteral("Tromblo"));
    AboutBox1->SetVersion(QStringLiteral("Version 1.00 - Win9x et Win XP"));
    AboutBox1->SetCopyright(QStringLiteral("© 2026 Les développeurs de Tromblo"));

    setTabOrder(ComboBox1, Edit1);
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, DateEdit1);

    setFixedSize(clientWidth, clientHeight + menuBar()->sizeHint().height());
    if (const QScreen* display = screen())
        move(display->availableGeometry().center() - rect().center());

    connect(static_cast<Application*>(Application::instance()), &Application::returnedFromDialog,
            this, [this]() {
                // A dialog opened from another dialog returns to that one, not here.
                if (isVisible() && !QApplication::activeModalWidget())
                    Application::guarded([this]() { FormActivate(); });
            });

    Application::guarded([this]() { FormCreate(); });
}

FollowUpWindow::~FollowUpWindow()
{
    FormDestroy();
}

void FollowUpWindow::createActions()
{
    const auto command = [this](const QString& text, const QString& hint, const char* image,
                                void (FollowUpWindow::*handler)()) {
        auto* action =
            new QAction(QIcon(QStringLiteral(":/toolbar/") + QLatin1String(image)), text, this);
        action->setToolTip(hint);
        action->setStatusTip(hint);
        connect(action, &QAction::triggered, this, Application::handler(this, handler));
        return action;
    };
    tlbNouveau = command(QStringLiteral("&Nouveau conseil"),
                         QStringLiteral("Effacer la valeur de l'INR mesuré."), "nouveau.png",
                         &FollowUpWindow::tlbNouveauClick);
    tlbCalcul = command(QStringLiteral("&Conseil sur le INR dosé"),
                        QStringLiteral("Calcul des conseils pour l'INR."), "calcul.png",
                        &FollowUpWindow::tlbCalculClick);
    tlbCopierINR =
        command(QStringLiteral("Copier le &INR"),
                QStringLiteral("Copier la date et la valeur de l'INR vers le Presse-papier."),
                "copier-inr.png", &FollowUpWindow::tlbCopierINRClick);
    tlbCopierGraphique = command(QStringLiteral("Copier le &Graphique"),
                                 QStringLiteral("Copier le graphique vers le Presse-papier."),
                                 "copier-graphique.png", &FollowUpWindow::tlbCopierGraphiqueClick);
    tlbImprimer =
        command(QStringLiteral("&Imprimer le graphique"), QStringLiteral("Imprimer le graphique."),
                "imprimer.png", &FollowUpWindow::tlbImprimerClick);
    tlbInitialiser = command(QStringLiteral("Réinitialiser le tableau"),
                             QStringLiteral("Réinitialiser toutes les valeurs du tableau."),
                             "initialiser.png", &FollowUpWindow::tlbInitialiserClick);
    tlbAide =
        command(QStringLiteral("&Rubriques de l'aide"), QStringLiteral("Aide de l'application."),
                "aide.png", &FollowUpWindow::tlbAideClick);
    tlbQuitter = command(QStringLiteral("&Quitter"), QStringLiteral("Quitter l'application."),
                         "quitter.png", &FollowUpWindow::tlbQuitterClick);

    Courbeenbarres1 = new QAction(QStringLiteral("Courbe en barres"), this);
    Courbeenbarres1->setCheckable(true);
    connect(Courbeenbarres1, &QAction::triggered, this,
            Application::handler(this, &FollowUpWindow::Courbeenbarres1Click));
    Courbeenlignes1 = new QAction(QStringLiteral("Courbe en lignes"), this);
    Courbeenlignes1->setCheckable(true);
    connect(Courbeenlignes1, &QAction::triggered, this,
            Application::handler(this, &FollowUpWindow::Courbeenlignes1Click));
    Changerdutilisateur1 = new QAction(QStringLiteral("Changer d'utilisateur"), this);
    connect(Changerdutilisateur1, &QAction::triggered, this,
            Application::handler(this, &FollowUpWindow::Changerdutilisateur1Click));
    Historique1 = new QAction(QStringLiteral("&Historique…"), this);
    connect(Historique1, &QAction::triggered, this,
            Application::handler(this, &FollowUpWindow::Historique1Click));
    Aproposde1 = new QAction(QStringLiteral("A &propos de..."), this);
    connect(Aproposde1, &QAction::triggered, this,
            Application::handler(this, &FollowUpWindow::Aproposde1Click));
}

void FollowUpWindow::createMenus()
{
    Fichier1 = menuBar()->addMenu(QStringLiteral("&Fichier"));
    Fichier1->addAction(tlbNouveau);
    Fichier1->addAction(tlbCalcul);
    Fichier1->addSeparator();
    Fichier1->addAction(tlbImprimer);
    Fichier1->addSeparator();
    Fichier1->addAction(tlbQuitter);

    Edition1 = menuBar()->addMenu(QStringLiteral("&Edition"));
    Edition1->addAction(tlbCopierINR);
    Edition1->addAction(tlbCopierGraphique);
    Edition1->addSeparator();
    Edition1->addAction(Courbeenbarres1);
    Edition1->addAction(Courbeenlignes1);
    Edition1->addSeparator();
    Edition1->addAction(Changerdutilisateur1);
    Edition1->addSeparator();
    Edition1->addAction(Historique1);

    Aide1 = menuBar()->addMenu(QStringLiteral("&Aide"));
    Aide1->addAction(tlbAide);
    Aide1->addSeparator();
    Aide1->addAction(Aproposde1);
}

void FollowUpWindow::createToolBar(QWidget* client)
{
    ControlBar1 = new QFrame(client);
    ControlBar1->setGeometry(0, 0, clientWidth, 30);
    ToolBar1 = new QToolBar(ControlBar1);
    ToolBar1->setGeometry(11, 2, 515, 22);
    ToolBar1->setIconSize(QSize(16, 16));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ToolBar1->setStyleSheet(QStringLiteral("QToolBar { border: none; spacing: 0px; padding: 0px; }"
                                           "QToolBar::separator { width: 8px; }"));
    ToolBar1->addAction(tlbNouveau);
    ToolBar1->addAction(tlbCalcul);
    ToolBar1->addSeparator();
    ToolBar1->addAction(tlbCopierINR);
    ToolBar1->addAction(tlbCopierGraphique);
    ToolBar1->addAction(tlbImprimer);
    ToolBar1->addSeparator();
    ToolBar1->addAction(tlbInitialiser);
    ToolBar1->addSeparator();
    ToolBar1->addAction(tlbAide);
    ToolBar1->addAction(tlbQuitter);
    // Flat buttons of 23 pixels, as the toolbar's layout has them.
    for (QAction* action : ToolBar1->actions()) {
        if (!action->isSeparator()) {
            auto* button = static_cast<QToolButton*>(ToolBar1->widgetForAction(action));
            button->setFixedSize(23, 22);
            button->setAutoRaise(true);
        }
    }
}

void FollowUpWindow::createTopPanel(QWidget* client)
{
    Panel1 = panel(client, 3, 32, 526, 73);
    GroupBox1 = groupBox(Panel1, QStringLiteral("Traitement AVK : "), 8, 8, 513, 57);
    Label1 = label(GroupBox1, QStringLiteral("Indication :"), 22, 28);
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    // What the patient types is taken as it is: no completion from the list.
    ComboBox1->setCompleter(nullptr);
    ComboBox1->setGeometry(80, 24, 209, 21);
    for (const Indication& indication : Indications())
        ComboBox1->addItem(QString::fromUtf8(indication.name));
    ComboBox1->setCurrentIndex(0);
    // A turn of the wheel over the list would change the target range without
    // a click: the list takes the wheel only when it has the focus.
    ComboBox1->installEventFilter(this);
    // Only the patient's own changes count: a text put there by the program (the
    // patient file's indication, say) changes nothing else.
    connect(ComboBox1->lineEdit(), &QLineEdit::textEdited, this,
            Application::handler(this, &FollowUpWindow::ComboBox1Change));
    connect(ComboBox1, &QComboBox::activated, this, [this]() {
        Application::guarded([this]() {
            ComboBox1Change();
            ComboBox1Click();
        });
    });
    Label2 = label(GroupBox1, QStringLiteral("Objectif :"), 304, 28);
    Edit1 = edit(GroupBox1, 352, 24, 145);
    Edit1->setReadOnly(true);
}

void FollowUpWindow::createResultsPanel(QWidget* client)
{
    Panel2 = panel(client, 3, 108, 526, 273);
    GroupBox2 = groupBox(Panel2, QStringLiteral("Résultats patient : "), 8, 8, 513, 81);
    Label5 = label(GroupBox2, QStringLiteral("Date du prélèvement :"), 64, 20);
    DateEdit1 = new TDateEdit(GroupBox2);
    DateEdit1->setGeometry(176, 16, 113, 21);
    connect(DateEdit1, &TDateEdit::entered, this,
            Application::handler(this, &FollowUpWindow::DateEdit1Enter));
    Label3 = label(GroupBox2, QStringLiteral("Valeur de l'INR dosé :"), 330, 20);
    Edit2 = edit(GroupBox2, 440, 16, 57);
    Edit2->installEventFilter(this);
    // Text that arrives without being typed (a paste, a drop) is held to the
    // same characters as the key filter lets through.
    Edit2->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), Edit2));
    Label4 = label(GroupBox2, QStringLiteral("Adaptation de la posologie :"), 38, 52);
    Edit3 = edit(GroupBox2, 176, 48, 321);
    Edit3->setReadOnly(true);
    Edit3->setFocusPolicy(Qt::ClickFocus);
    Edit5 = edit(GroupBox2, 176, 48, 321);
    Edit5->setText(QStringLiteral("Edit5"));
    Edit5->hide();
    Memo1 = new QPlainTextEdit(GroupBox2);
    Memo1->setGeometry(312, 48, 185, 17);
    Memo1->hide();

    GroupBox3 = groupBox(Panel2, QStringLiteral("Suivi de l'INR : "), 8, 96, 513, 169);
    columnHeadings = {label(GroupBox3, QStringLiteral("Date"), 49, 24),
                      label(GroupBox3, QStringLiteral("INR"), 111, 24),
                      label(GroupBox3, QStringLiteral("Dose"), 156, 24)};
    createFollowUpTable();

    Panel3 = panel(GroupBox3, 208, 16, 297, 145, QFrame::Sunken);
    PlotvixGraph1 = new TPlotvixGraph(Panel3);
    PlotvixGraph1->setGeometry(8, 8, 281, 113);
    SetUpAsFollowUpChart(*PlotvixGraph1);
    legendEntry(Panel3, clLime, 18, QStringLiteral("Norme inférieure"));
    legendEntry(Panel3, clRed, 112, QStringLiteral("Norme supérieure"));
    legendEntry(Panel3, clBlue, 208, QStringLiteral("Votre dosage"));
}

void FollowUpWindow::createFollowUpTable()
{
    constexpr std::array<int, 3> left{24, 96, 144};
    constexpr std::array<int, 3> width{73, 49, 49};
    constexpr std::array<TAlignment, 3> alignment{taLeftJustify, taCenter, taCenter};
    const std::array<QString, 3> emptyRow{QStringLiteral("?"), QStringLiteral("0"),
                                          QStringLiteral("?")};
    const QFont cellFont = MakeFont(QStringLiteral("MS Sans Serif"), -11);
    for (int r = 0; r < 5; ++r) {
        rowNumbers[r] = label(GroupBox3, QString::number(r + 1), 8, 44 + 24 * r);
        rowNumbers[r]->setCursor(Qt::PointingHandCursor);
        rowNumbers[r]->installEventFilter(this);
        for (int c = 0; c < 3; ++c) {
            auto* cell = new TAlignEdit(GroupBox3);
            cell->setObjectName(QStringLiteral("alEdit_%1_%2").arg(r + 1).arg(c + 1));
            cell->setGeometry(left[c], 40 + 24 * r, width[c], 21);
            cell->SetAlignment(alignment[c]);
            cell->setReadOnly(true);
            cell->setFocusPolicy(Qt::ClickFocus);
            cell->SetColorOnFocus(clWindow);
            cell->SetColorOnNoFocus(clWindow);
            cell->SetFontOnFocus(cellFont, clWindowText);
            cell->SetFontOnNoFocus(cellFont, clWindowText);
            cell->setText(emptyRow[c]);
            alEdit[r][c] = cell;
        }
    }
}

void FollowUpWindow::createBottomPanel(QWidget* client)
{
    Panel4 = panel(client, 3, 384, 526, 33);
    setTextColor(Panel4, clBlue);
    Label20 = label(Panel4, QStringLiteral("Date du prochain INR :"), 10, 10);
    setTextColor(Label20, clBlack);
    Edit4 = edit(Panel4, 128, 6, 73);
    Edit4->setReadOnly(true);
    Edit4->setFocusPolicy(Qt::ClickFocus);
    Edit4->setText(QStringLiteral("?"));
    setTextColor(Edit4, clBlack);

    ALScrollingText1 = new TALScrollingText(Panel4);
    ALScrollingText1->setGeometry(216, 5, 305, 22);
    ALScrollingText1->SetText(QStringLiteral(
        "A chaque changement de posologie de l'anticoagulant, vérifiez de nouveau le INR trois "
        "jours plus tard. Confirmez les posologies avec votre médecin traitant ou votre "
        "cardiologue !"));
    ALScrollingText1->SetSpeed(25);
    ALScrollingText1->SetTextDirection(tdRightToLeft);
    ALScrollingText1->Loaded();
}

void FollowUpWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    Edit2->setFocus();
    if (!m_shownOnce) {
        m_shownOnce = true;
        // The first showing activates the window once the event loop runs.
        QMetaObject::invokeMethod(this, Application::handler(this, &FollowUpWindow::FormActivate),
                                  Qt::QueuedConnection);
    }
}

void FollowUpWindow::closeEvent(QCloseEvent* event)
{
    try {
        // The close request stores the window's state; a failed save keeps the window open.
        SauveOptions();
        event->accept();
    } catch (...) {
        event->ignore();
        Application::handleException(std::current_exception());
    }
}

void FollowUpWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

bool FollowUpWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ComboBox1 && event->type() == QEvent::Wheel && !ComboBox1->hasFocus())
        return true;
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* release = static_cast<QMouseEvent*>(event);
        for (int r = 0; r < 5; ++r) {
            // A click is the left button let go over the row number; another
            // button, or a press dragged away, clears nothing.
            if (watched == rowNumbers[r] && release->button() == Qt::LeftButton &&
                rowNumbers[r]->rect().contains(release->position().toPoint())) {
                Application::guarded([this, r]() { ClearRow(r + 1); });
                return true;
            }
        }
    }
    if (watched == Edit2 && event->type() == QEvent::KeyPress) {
        bool filtered = true;
        Application::guarded([&]() { filtered = filterInrKey(static_cast<QKeyEvent*>(event)); });
        return filtered;
    }
    return QMainWindow::eventFilter(watched, event);
}
