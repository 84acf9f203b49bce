#include "followupwindow.h"

#include "aboutbox.h"
#include "alignedit.h"
#include "application.h"
#include "chartstylemarks.h"
#include "contrast.h"
#include "dateedit.h"
#include "desktopmotion.h"
#include "edit.h"
#include "followupchart.h"
#include "fonts.h"
#include "htmlhelp.h"
#include "indications.h"
#include "layoutscale.h"
#include "plotvixgraph.h"
#include "scrollingtext.h"
#include "tcolor.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int clientWidth = 532;
constexpr int clientHeight = 440;
// How often the window looks whether the day has changed under it. Cheap, and
// right again soon after a machine wakes up or its clock is set.
constexpr int dayWatchMilliseconds = 15 * 1000;

const QString statusNotice =
    QStringLiteral("Tromblo 1.0 - Ces conseils ne remplacent pas l'avis de votre médecin.");

// The name of a toolbar image in the resources, kept on its action.
constexpr const char* toolbarImageProperty = "tromblo_toolbarImage";

// A toolbar image for an enlarged window: its larger drawings taken as
// images of their own size, so that a window enlarged on a screen of ratio 1
// shows them too (QIcon takes them only for finer screens).
QIcon LargeToolbarIcon(const QString& image)
{
    QIcon icon;
    QString name = QStringLiteral(":/toolbar/") + image;
    icon.addPixmap(QPixmap(name));
    for (int times = 2; times <= 4; ++times) {
        QImage larger(
            QString(name).replace(QLatin1String(".png"), QStringLiteral("@%1x.png").arg(times)));
        larger.setDevicePixelRatio(1);
        icon.addPixmap(QPixmap::fromImage(larger));
    }
    return icon;
}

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

// An entry of the window's own legend of the chart, its star at starX.
void legendEntry(QWidget* parent, const FollowUpLegendEntry& entry, int starX)
{
    QLabel* star = NewFollowUpLegendStar(entry.color, parent);
    star->move(starX, 128);
    star->adjustSize();
    label(parent, entry.name, starX + 8, 126);
}

// The text colour of a widget, held readable on the backgrounds the
// desktop's palette gives it: a dark palette never gets black text, but its
// own text colour.
void setTextColor(QWidget* widget, TColor color)
{
    QPalette palette = widget->palette();
    const QPalette& desktop = QApplication::palette();
    const QColor wanted = ToQColor(color);
    palette.setColor(QPalette::WindowText, ReadableOn(wanted, palette.color(QPalette::Window),
                                                      desktop.color(QPalette::WindowText)));
    palette.setColor(QPalette::Text, ReadableOn(wanted, palette.color(QPalette::Base),
                                                desktop.color(QPalette::Text)));
    widget->setPalette(palette);
}

} // namespace

FollowUpWindow::FollowUpWindow(FollowUpEnvironment environment, QWidget* parent)
    : QMainWindow(parent), m_environment(std::move(environment)),
      m_followUp(m_environment.patientFile, m_environment.formats),
      m_highContrast(DesktopAsksHighContrast())
{
    setObjectName(QStringLiteral("FollowUpWindow"));
    setWindowTitle(QStringLiteral("Tromblo 1.0 - Logiciel patient anticoagulé AVK "));
    // The program's icon, shared with the application that has decoded it
    // already; a window made on its own decodes it for itself.
    const QIcon applicationIcon = QApplication::windowIcon();
    setWindowIcon(applicationIcon.isNull() ? QIcon(QStringLiteral(":/icons/tromblo.png"))
                                           : applicationIcon);
    // System menu and minimize only: the window keeps its size.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    // Large text: the whole window enlarged with the desktop's font.
    const QScreen* display = screen();
    const double scale =
        LayoutScaleFor(Application::desktopFont(), QSize(clientWidth, clientHeight + 22),
                       display ? display->availableGeometry().size() : QSize());
    if (scale != 1) {
        QFont larger = font();
        larger.setPixelSize(int(std::lround(font().pixelSize() * scale)));
        setFont(larger);
    }

    auto* client = new QWidget(this);
    client->setFixedSize(clientWidth, clientHeight);
    setCentralWidget(client);

    createActions();
    createMenus();
    createToolBar(client);
    createTreatmentPanel(client);
    createResultsPanel(client);
    createNextTestPanel(client);
    nameClearRowActions();

    statusLine = new QStatusBar(client);
    statusLine->setGeometry(0, 421, clientWidth, 19);
    statusLine->setSizeGripEnabled(false);
    statusLine->showMessage(statusNotice);
    // A passing message (a hint, a refused key) gives the line back to the notice.
    connect(statusLine, &QStatusBar::messageChanged, this, [this](const QString& message) {
        if (message.isEmpty())
            statusLine->showMessage(statusNotice);
    });

    aboutBox = new TAboutBox(this);
    aboutBox->SetProductName(QStringLiteral("Tromblo"));
    aboutBox->SetVersion(QStringLiteral("Version 1.00 - Win9x et Win XP"));
    aboutBox->SetCopyright(QStringLiteral("© 2026 Les développeurs de Tromblo"));

    createTabOrder();
    nameControls();

    if (scale != 1) {
        ScaleLayout(client, scale);
        client->setFixedSize(int(std::lround(clientWidth * scale)),
                             int(std::lround(clientHeight * scale)));
        toolBar->setIconSize(QSize(16, 16) * scale);
        for (QAction* action : toolBar->actions()) {
            if (!action->isSeparator()) {
                toolBar->widgetForAction(action)->setFixedSize(QSize(23, 22) * scale);
                action->setIcon(
                    LargeToolbarIcon(action->property(toolbarImageProperty).toString()));
            }
        }
        chartWidget->setZoom(scale);
    }
    setFixedSize(client->width(), client->height() + menuBar()->sizeHint().height());
    if (display)
        move(display->availableGeometry().center() - rect().center());

    connect(static_cast<Application*>(Application::instance()), &Application::returnedFromDialog,
            this, [this]() {
                // A dialog opened from another dialog returns to that one, not here.
                if (isVisible() && !QApplication::activeModalWidget())
                    Application::guarded([this]() { reload(); });
            });

    auto* dayWatch = new QTimer(this);
    dayWatch->setInterval(dayWatchMilliseconds);
    connect(dayWatch, &QTimer::timeout, this,
            Application::handler(this, &FollowUpWindow::followToday));
    dayWatch->start();

    // Nothing is shown from here: what goes wrong is told by finishStartUp.
    try {
        startUp();
    } catch (...) {
        m_startFailure = std::current_exception();
    }
}

FollowUpWindow::~FollowUpWindow()
{
    closeHelp();
}

void FollowUpWindow::createActions()
{
    const auto command = [this](const QString& text, const QString& hint, const char* image,
                                void (FollowUpWindow::*handler)()) {
        auto* action =
            new QAction(QIcon(QStringLiteral(":/toolbar/") + QLatin1String(image)), text, this);
        action->setProperty(toolbarImageProperty, QLatin1String(image));
        action->setToolTip(hint);
        action->setStatusTip(hint);
        connect(action, &QAction::triggered, this, Application::handler(this, handler));
        return action;
    };
    startNewAdviceAction = command(QStringLiteral("&Nouveau conseil"),
                                   QStringLiteral("Effacer la valeur de l'INR mesuré."),
                                   "nouveau.png", &FollowUpWindow::startNewAdvice);
    adviseAction = command(QStringLiteral("&Conseil sur le INR dosé"),
                           QStringLiteral("Calcul des conseils pour l'INR."), "calcul.png",
                           &FollowUpWindow::advise);
    copyLastResultAction =
        command(QStringLiteral("Copier le &INR"),
                QStringLiteral("Copier la date et la valeur de l'INR vers le Presse-papier."),
                "copier-inr.png", &FollowUpWindow::copyLastResult);
    copyChartAction = command(QStringLiteral("Copier le &Graphique"),
                              QStringLiteral("Copier le graphique vers le Presse-papier."),
                              "copier-graphique.png", &FollowUpWindow::copyChart);
    printChartAction =
        command(QStringLiteral("&Imprimer le graphique"), QStringLiteral("Imprimer le graphique."),
                "imprimer.png", &FollowUpWindow::printChart);
    resetTableAction = command(QStringLiteral("Réinitialiser le tableau"),
                               QStringLiteral("Réinitialiser toutes les valeurs du tableau."),
                               "initialiser.png", &FollowUpWindow::resetTable);
    resetTableAction->setText(QStringLiteral("&Réinitialiser le tableau..."));
    helpAction =
        command(QStringLiteral("&Rubriques de l'aide"), QStringLiteral("Aide de l'application."),
                "aide.png", &FollowUpWindow::showHelp);
    quitAction = command(QStringLiteral("&Quitter"), QStringLiteral("Quitter l'application."),
                         "quitter.png", &FollowUpWindow::quit);
    // The shortcuts every desktop program answers to.
    helpAction->setShortcut(QKeySequence(Qt::Key_F1));
    printChartAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    quitAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    barChartAction = new QAction(QStringLiteral("Courbe en barres"), this);
    barChartAction->setCheckable(true);
    connect(barChartAction, &QAction::triggered, this,
            Application::handler(this, &FollowUpWindow::showChartAsBars));
    // The marks are the follow-up's chart style, however they are set.
    connect(barChartAction, &QAction::toggled, this,
            [this](bool checked) { m_followUp.chartStyle.bars = checked; });
    lineChartAction = new QAction(QStringLiteral("Courbe en lignes"), this);
    lineChartAction->setCheckable(true);
    connect(lineChartAction, &QAction::triggered, this,
            Application::handler(this, &FollowUpWindow::showChartAsLines));
    connect(lineChartAction, &QAction::toggled, this,
            [this](bool checked) { m_followUp.chartStyle.lines = checked; });
    chartStyleMarks = new ChartStyleMarks(barChartAction, lineChartAction, this);
    changePatientAction = new QAction(QStringLiteral("Changer d'utilisateur"), this);
    connect(changePatientAction, &QAction::triggered, this,
            Application::handler(this, &FollowUpWindow::changePatient));
    historyAction = new QAction(QStringLiteral("&Historique…"), this);
    connect(historyAction, &QAction::triggered, this,
            Application::handler(this, &FollowUpWindow::showHistory));
    aboutAction = new QAction(QStringLiteral("A &propos de..."), this);
    connect(aboutAction, &QAction::triggered, this,
            Application::handler(this, &FollowUpWindow::about));
}

void FollowUpWindow::createMenus()
{
    fileMenu = menuBar()->addMenu(QStringLiteral("&Fichier"));
    fileMenu->addAction(startNewAdviceAction);
    fileMenu->addAction(adviseAction);
    fileMenu->addSeparator();
    fileMenu->addAction(printChartAction);
    fileMenu->addSeparator();
    fileMenu->addAction(quitAction);

    editMenu = menuBar()->addMenu(QStringLiteral("&Edition"));
    editMenu->addAction(copyLastResultAction);
    editMenu->addAction(copyChartAction);
    editMenu->addSeparator();
    editMenu->addAction(chartStyleMarks->barsEntry());
    editMenu->addAction(chartStyleMarks->linesEntry());
    editMenu->addSeparator();
    clearRowMenu = editMenu->addMenu(QStringLiteral("Effacer la &ligne"));
    for (int r = 0; r < 5; ++r) {
        clearRowActions[r] = clearRowMenu->addAction(QString());
        connect(clearRowActions[r], &QAction::triggered, this,
                [this, r]() { Application::guarded([this, r]() { clearRow(r + 1); }); });
    }
    // Each row is named with what it holds, so that the right one is cleared.
    connect(clearRowMenu, &QMenu::aboutToShow, this, &FollowUpWindow::nameClearRowActions);
    editMenu->addAction(resetTableAction);
    editMenu->addSeparator();
    editMenu->addAction(changePatientAction);
    editMenu->addSeparator();
    editMenu->addAction(historyAction);

    helpMenu = menuBar()->addMenu(QStringLiteral("&Aide"));
    helpMenu->addAction(helpAction);
    helpMenu->addSeparator();
    helpMenu->addAction(aboutAction);
}

void FollowUpWindow::createToolBar(QWidget* client)
{
    toolBarFrame = new QFrame(client);
    toolBarFrame->setGeometry(0, 0, clientWidth, 30);
    toolBar = new QToolBar(toolBarFrame);
    toolBar->setGeometry(11, 2, 515, 22);
    toolBar->setIconSize(QSize(16, 16));
    toolBar->setMovable(false);
    toolBar->setFloatable(false);
    toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    toolBar->setStyleSheet(QStringLiteral("QToolBar { border: none; spacing: 0px; padding: 0px; }"
                                          "QToolBar::separator { width: 8px; }"));
    toolBar->addAction(startNewAdviceAction);
    toolBar->addAction(adviseAction);
    toolBar->addSeparator();
    toolBar->addAction(copyLastResultAction);
    toolBar->addAction(copyChartAction);
    toolBar->addAction(printChartAction);
    toolBar->addSeparator();
    toolBar->addAction(resetTableAction);
    toolBar->addSeparator();
    toolBar->addAction(helpAction);
    toolBar->addAction(quitAction);
    // Flat buttons of 23 pixels, as the toolbar's layout has them.
    for (QAction* action : toolBar->actions()) {
        if (!action->isSeparator()) {
            auto* button = static_cast<QToolButton*>(toolBar->widgetForAction(action));
            button->setFixedSize(23, 22);
            button->setAutoRaise(true);
        }
    }
}

void FollowUpWindow::createTreatmentPanel(QWidget* client)
{
    treatmentPanel = panel(client, 3, 32, 526, 73);
    treatmentGroupBox =
        groupBox(treatmentPanel, QStringLiteral("Traitement AVK : "), 8, 8, 513, 57);
    indicationLabel = label(treatmentGroupBox, QStringLiteral("Indication :"), 22, 28);
    indicationComboBox = new QComboBox(treatmentGroupBox);
    indicationLabel->setBuddy(indicationComboBox);
    indicationComboBox->setEditable(true);
    // The list is named after its current item; the text it is typed in, after the label.
    indicationComboBox->lineEdit()->setAccessibleName(indicationLabel->text());
    indicationComboBox->setInsertPolicy(QComboBox::NoInsert);
    // What the patient types is taken as it is: no completion from the list.
    indicationComboBox->setCompleter(nullptr);
    indicationComboBox->setGeometry(80, 24, 209, 21);
    for (const Indication& indication : Indications())
        indicationComboBox->addItem(QString::fromUtf8(indication.name));
    indicationComboBox->setCurrentIndex(0);
    // A turn of the wheel over the list, the pointer merely resting there while
    // the patient types an INR, would change the target range without a click:
    // the wheel neither gives the list the focus nor changes the indication.
    indicationComboBox->setFocusPolicy(Qt::StrongFocus);
    indicationComboBox->installEventFilter(this);
    // Only the patient's own changes count: a text put there by the program (the
    // patient file's indication, say) changes nothing else.
    connect(indicationComboBox->lineEdit(), &QLineEdit::textEdited, this,
            Application::handler(this, &FollowUpWindow::updateTarget));
    connect(indicationComboBox, &QComboBox::activated, this, [this]() {
        Application::guarded([this]() {
            updateTarget();
            focusInrEdit();
        });
    });
    targetLabel = label(treatmentGroupBox, QStringLiteral("Objectif :"), 304, 28);
    targetEdit = edit(treatmentGroupBox, 352, 24, 145);
    targetLabel->setBuddy(targetEdit);
    targetEdit->setReadOnly(true);
    // An advice holds for the range it was computed for.
    connect(targetEdit, &QLineEdit::textChanged, this, &FollowUpWindow::clearAdvice);
}

void FollowUpWindow::createResultsPanel(QWidget* client)
{
    resultsPanel = panel(client, 3, 108, 526, 273);
    resultsGroupBox = groupBox(resultsPanel, QStringLiteral("Résultats patient : "), 8, 8, 513, 81);
    sampleDateLabel = label(resultsGroupBox, QStringLiteral("Date du prélèvement :"), 64, 20);
    sampleDateEdit = new TDateEdit(resultsGroupBox);
    sampleDateEdit->setGeometry(176, 16, 113, 21);
    sampleDateLabel->setBuddy(sampleDateEdit);
    // Once the day is chosen, the INR of that sample is what comes next.
    connect(sampleDateEdit, &TDateEdit::dateChosen, this, [this]() {
        m_sampleDatePicked = true;
        focusInrEdit();
    });
    inrLabel = label(resultsGroupBox, QStringLiteral("Valeur de l'INR dosé :"), 330, 20);
    inrEdit = edit(resultsGroupBox, 440, 16, 57);
    inrLabel->setBuddy(inrEdit);
    inrEdit->installEventFilter(this);
    // Text that arrives without being typed (a paste, a drop) is held to the
    // same characters as the key filter lets through.
    inrEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), inrEdit));
    connect(inrEdit, &QLineEdit::inputRejected, this,
            [this]() { refuseInput(QStringLiteral("Texte refusé")); });
    // An advice holds for the value it was computed for.
    connect(inrEdit, &QLineEdit::textChanged, this, &FollowUpWindow::clearAdvice);
    adviceLabel = label(resultsGroupBox, QStringLiteral("Adaptation de la posologie :"), 38, 52);
    adviceText = edit(resultsGroupBox, 176, 48, 321);
    adviceLabel->setBuddy(adviceText);
    adviceText->setReadOnly(true);
    patientNameEdit = edit(resultsGroupBox, 176, 48, 321);
    patientNameEdit->setText(QStringLiteral("patientNameEdit"));
    patientNameEdit->hide();
    // Hidden, but still listed to a screen reader: not under the group's caption.
    patientNameEdit->setAccessibleName(QStringLiteral("Nom du patient"));
    clipboardText = new QPlainTextEdit(resultsGroupBox);
    clipboardText->setGeometry(312, 48, 185, 17);
    clipboardText->hide();
    clipboardText->setAccessibleName(QStringLiteral("Texte copié"));

    followUpGroupBox = groupBox(resultsPanel, QStringLiteral("Suivi de l'INR : "), 8, 96, 513, 169);
    columnHeadings = {label(followUpGroupBox, QStringLiteral("Date"), 49, 24),
                      label(followUpGroupBox, QStringLiteral("INR"), 111, 24),
                      label(followUpGroupBox, QStringLiteral("Dose"), 156, 24)};
    createFollowUpTable();

    chartPanel = panel(followUpGroupBox, 208, 16, 297, 145, QFrame::Sunken);
    chartWidget = new TPlotvixGraph(chartPanel);
    chartWidget->setGeometry(8, 8, 281, 113);
    chartWidget->setAccessibleName(QStringLiteral("Graphique du suivi de l'INR"));
    chartWidget->SetIniFileName(m_environment.colourSchemeFile);
    SetUpAsFollowUpChart(*chartWidget);
    const int starX[] = {18, 112, 208};
    for (std::size_t i = 0; i < FollowUpLegend().size(); ++i)
        legendEntry(chartPanel, FollowUpLegend()[i], starX[i]);
}

void FollowUpWindow::createFollowUpTable()
{
    constexpr std::array<int, 3> left{24, 96, 144};
    constexpr std::array<int, 3> width{73, 49, 49};
    constexpr std::array<TAlignment, 3> alignment{taLeftJustify, taCenter, taCenter};
    const std::array<QString, 3> emptyRow{QStringLiteral("?"), QStringLiteral("0"),
                                          QStringLiteral("?")};
    const QFont cellFont = MakeFont(QStringLiteral("MS Sans Serif"), -font().pixelSize());
    for (int r = 0; r < 5; ++r) {
        rowNumbers[r] = label(followUpGroupBox, QString::number(r + 1), 8, 44 + 24 * r);
        rowNumbers[r]->setCursor(Qt::PointingHandCursor);
        rowNumbers[r]->installEventFilter(this);
        for (int c = 0; c < 3; ++c) {
            auto* cell = new TAlignEdit(followUpGroupBox);
            cell->setObjectName(QStringLiteral("followUpCell_%1_%2").arg(r + 1).arg(c + 1));
            cell->setAccessibleName(
                QStringLiteral("Ligne %1, %2").arg(r + 1).arg(columnHeadings[c]->text()));
            cell->installEventFilter(this);
            cell->setGeometry(left[c], 40 + 24 * r, width[c], 21);
            cell->SetAlignment(alignment[c]);
            cell->setReadOnly(true);
            cell->setFocusPolicy(Qt::ClickFocus);
            cell->SetColorOnFocus(clWindow);
            cell->SetColorOnNoFocus(clWindow);
            cell->SetFontOnFocus(cellFont, clWindowText);
            cell->SetFontOnNoFocus(cellFont, clWindowText);
            cell->setText(emptyRow[c]);
            followUpCells[r][c] = cell;
        }
    }
}

void FollowUpWindow::createNextTestPanel(QWidget* client)
{
    nextTestPanel = panel(client, 3, 384, 526, 33);
    setTextColor(nextTestPanel, clBlue);
    nextTestDateLabel = label(nextTestPanel, QStringLiteral("Date du prochain INR :"), 10, 10);
    setTextColor(nextTestDateLabel, clBlack);
    nextTestDateEdit = edit(nextTestPanel, 128, 6, 73);
    nextTestDateLabel->setBuddy(nextTestDateEdit);
    nextTestDateEdit->setReadOnly(true);
    nextTestDateEdit->setText(QStringLiteral("?"));
    setTextColor(nextTestDateEdit, clBlack);

    banner = new TALScrollingText(nextTestPanel);
    banner->setGeometry(216, 5, 305, 22);
    banner->SetText(QStringLiteral(
        "A chaque changement de posologie de l'anticoagulant, vérifiez de nouveau le INR trois "
        "jours plus tard. Confirmez les posologies avec votre médecin traitant ou votre "
        "cardiologue !"));
    banner->SetSpeed(25);
    banner->SetTextDirection(tdRightToLeft);
    banner->Loaded();
}

void FollowUpWindow::createTabOrder()
{
    // In the order the window reads, top to bottom and left to right. Of the
    // table, only the cell last visited is in the chain: Tab enters the table
    // there and leaves it at once; the arrow keys move between its cells.
    makeCurrentCell(followUpCells[4][1]);
    QWidget* const chain[] = {indicationComboBox, targetEdit, sampleDateEdit, inrEdit, adviceText};
    QWidget* previous = nullptr;
    for (QWidget* widget : chain) {
        if (previous)
            setTabOrder(previous, widget);
        previous = widget;
    }
    for (const auto& row : followUpCells) {
        for (TAlignEdit* cell : row) {
            setTabOrder(previous, cell);
            previous = cell;
        }
    }
    setTabOrder(previous, nextTestDateEdit);
    setTabOrder(nextTestDateEdit, banner);
}

void FollowUpWindow::nameControls()
{
    const std::pair<QObject*, const char*> controls[] = {
        {toolBarFrame, "toolBarFrame"},
        {toolBar, "toolBar"},
        {treatmentPanel, "treatmentPanel"},
        {treatmentGroupBox, "treatmentGroupBox"},
        {indicationLabel, "indicationLabel"},
        {indicationComboBox, "indicationComboBox"},
        {targetLabel, "targetLabel"},
        {targetEdit, "targetEdit"},
        {resultsPanel, "resultsPanel"},
        {resultsGroupBox, "resultsGroupBox"},
        {sampleDateLabel, "sampleDateLabel"},
        {sampleDateEdit, "sampleDateEdit"},
        {inrLabel, "inrLabel"},
        {inrEdit, "inrEdit"},
        {adviceLabel, "adviceLabel"},
        {adviceText, "adviceText"},
        {patientNameEdit, "patientNameEdit"},
        {clipboardText, "clipboardText"},
        {followUpGroupBox, "followUpGroupBox"},
        {chartPanel, "chartPanel"},
        {chartWidget, "chartWidget"},
        {nextTestPanel, "nextTestPanel"},
        {nextTestDateLabel, "nextTestDateLabel"},
        {nextTestDateEdit, "nextTestDateEdit"},
        {banner, "banner"},
        {statusLine, "statusLine"},
        {aboutBox, "aboutBox"},
        {fileMenu, "fileMenu"},
        {editMenu, "editMenu"},
        {helpMenu, "helpMenu"},
        {startNewAdviceAction, "startNewAdviceAction"},
        {adviseAction, "adviseAction"},
        {copyLastResultAction, "copyLastResultAction"},
        {copyChartAction, "copyChartAction"},
        {printChartAction, "printChartAction"},
        {resetTableAction, "resetTableAction"},
        {clearRowMenu, "clearRowMenu"},
        {helpAction, "helpAction"},
        {quitAction, "quitAction"},
        {barChartAction, "barChartAction"},
        {lineChartAction, "lineChartAction"},
        {chartStyleMarks, "chartStyleMarks"},
        {changePatientAction, "changePatientAction"},
        {aboutAction, "aboutAction"},
        {historyAction, "historyAction"},
    };
    for (const auto& [control, name] : controls)
        control->setObjectName(QLatin1String(name));
    for (int i = 0; i < 5; ++i) {
        rowNumbers[i]->setObjectName(QStringLiteral("rowNumber_%1").arg(i + 1));
        clearRowActions[i]->setObjectName(QStringLiteral("clearRowAction_%1").arg(i + 1));
    }
    for (int i = 0; i < 3; ++i)
        columnHeadings[i]->setObjectName(QStringLiteral("columnHeading_%1").arg(i + 1));
}

void FollowUpWindow::makeCurrentCell(QWidget* current)
{
    for (const auto& row : followUpCells) {
        for (TAlignEdit* cell : row)
            cell->setFocusPolicy(cell == current ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

bool FollowUpWindow::moveInTable(QObject* watched, QEvent* event)
{
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 3; ++c) {
            if (watched != followUpCells[r][c])
                continue;
            if (event->type() == QEvent::FocusIn) {
                makeCurrentCell(followUpCells[r][c]);
                return false;
            }
            if (event->type() != QEvent::KeyPress)
                return false;
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->modifiers() & ~Qt::KeypadModifier)
                return false;
            int row = r;
            int column = c;
            switch (key->key()) {
            case Qt::Key_Up:
                row = std::max(0, r - 1);
                break;
            case Qt::Key_Down:
                row = std::min(4, r + 1);
                break;
            case Qt::Key_Left:
                column = std::max(0, c - 1);
                break;
            case Qt::Key_Right:
                column = std::min(2, c + 1);
                break;
            case Qt::Key_Home:
                column = 0;
                break;
            case Qt::Key_End:
                column = 2;
                break;
            case Qt::Key_Delete:
                // As a click on the row's number does.
                Application::guarded([this, r]() { clearRow(r + 1); });
                return true;
            default:
                return false;
            }
            followUpCells[row][column]->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return false;
}

void FollowUpWindow::nameClearRowActions()
{
    for (int r = 0; r < 5; ++r) {
        const FollowUpRow& row = m_followUp.rows[r];
        clearRowActions[r]->setText(
            !row.holdsResult()
                ? QStringLiteral("Ligne &%1 : sans résultat").arg(r + 1)
                : QStringLiteral("Ligne &%1 : %2, INR %3").arg(r + 1).arg(row.sampleDate, row.inr));
    }
}

void FollowUpWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    inrEdit->setFocus();
    if (!m_shownOnce) {
        m_shownOnce = true;
        AskDesktopForReducedMotion(
            banner, [banner = banner](bool asks) { banner->setReducedMotion(asks); });
        // The first showing activates the window once the event loop runs.
        QMetaObject::invokeMethod(this, Application::handler(this, &FollowUpWindow::reload),
                                  Qt::QueuedConnection);
    }
}

void FollowUpWindow::closeEvent(QCloseEvent* event)
{
    try {
        // The close request stores the window's state; a failed save keeps the window open.
        saveState();
        event->accept();
    } catch (...) {
        event->ignore();
        Application::handleException(std::current_exception());
    }
}

void FollowUpWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    resizeChart();
}

bool FollowUpWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == indicationComboBox && event->type() == QEvent::Wheel)
        return true;
    if (moveInTable(watched, event))
        return true;
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* release = static_cast<QMouseEvent*>(event);
        for (int r = 0; r < 5; ++r) {
            // A click is the left button let go over the row number; another
            // button, or a press dragged away, clears nothing.
            if (watched == rowNumbers[r] && release->button() == Qt::LeftButton &&
                rowNumbers[r]->rect().contains(release->position().toPoint())) {
                Application::guarded([this, r]() { clearRow(r + 1); });
                return true;
            }
        }
    }
    if (watched == inrEdit && event->type() == QEvent::KeyPress) {
        bool filtered = true;
        Application::guarded([&]() { filtered = filterInrKey(static_cast<QKeyEvent*>(event)); });
        return filtered;
    }
    return QMainWindow::eventFilter(watched, event);
}
