// The window's life and its commands: start-up, activation, the dose advice,
// the INR field's key filter, the follow-up table and the smaller commands.

#include "followupwindow.h"

#include "aboutbox.h"
#include "application.h"
#include "contrast.h"
#include "conversions.h"
#include "dateedit.h"
#include "dialogs.h"
#include "filewriting.h"
#include "historywindow.h"
#include "htmlhelp.h"
#include "indications.h"
#include "inrhistory.h"
#include "ondemand.h"
#include "programfiles.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>

#include <optional>
#include <utility>

namespace {

constexpr char16_t backspace = 8;
constexpr char16_t enter = 13;
constexpr char16_t refused = 15; // a control character the field inserts nothing for
// How long a sentence about a refused key stays in the status line.
constexpr int refusalMilliseconds = 8 * 1000;

const QString namePromptCaption = QStringLiteral("Enregistrement...");
const QString namePrompt = QStringLiteral("Entrez le nom du patient :");

bool isDigit(char16_t key)
{
    return key >= u'0' && key <= u'9';
}

// Keys that move or delete without typing a character; the field handles them itself.
bool isEditingKey(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Delete:
    case Qt::Key_Insert:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        return key >= Qt::Key_F1 && key <= Qt::Key_F35;
    }
}

QString refusedKey(char16_t key)
{
    if (key < u' ')
        return QStringLiteral("Touche refusée");
    return QStringLiteral("« %1 » refusé").arg(QChar(key));
}

} // namespace

void FollowUpWindow::startUp()
{
    showToday();
    // What a save killed half-way in an earlier run left beside the file goes
    // first; while this copy runs, each save removes its own on failure.
    RemoveLeftoverReplacements(patientFilePath());
    // What the reading found is told once the window is made.
    m_startNotice = m_followUp.load();
    showFollowUp();
    m_nameMissing = m_followUp.patientName.isEmpty();
    if (!m_nameMissing)
        showPatientInCaption();
}

void FollowUpWindow::finishStartUp()
{
    // Told once only, whatever comes of it.
    const std::exception_ptr failure = std::exchange(m_startFailure, nullptr);
    const std::optional<QString> notice = std::exchange(m_startNotice, std::nullopt);
    const bool nameMissing = std::exchange(m_nameMissing, false);
    if (failure) {
        // A start that failed asks nothing: the steps after the failing one
        // are left undone.
        Application::handleException(failure);
        return;
    }
    Application::guarded([&]() {
        if (notice)
            ShowMessage(*notice);
        if (!nameMissing)
            return;
        m_followUp.patientName = InputBox(namePromptCaption, namePrompt, QString());
        patientNameEdit->setText(m_followUp.patientName);
        saveState();
        showPatientInCaption();
    });
}

void FollowUpWindow::showPatientInCaption()
{
    setWindowTitle(QStringLiteral("Tromblo 1.0 - Suivi INR de ") + m_followUp.patientName);
}

void FollowUpWindow::reload()
{
    followToday();
    loadState();
    updateChart();
}

void FollowUpWindow::closeHelp()
{
    if (const OnDemandFeatures* features = OnDemandIfLoaded())
        features->htmlHelp(nullptr, QString(), HH_CLOSE_ALL, 0);
}

void FollowUpWindow::updateTarget()
{
    m_followUp.indication = indicationComboBox->currentText();
    const QString target = TargetTextOf(m_followUp.indication);
    if (!target.isEmpty()) {
        m_followUp.target = target;
        targetEdit->setText(target);
    }
    inrEdit->setFocus();
    // Stored at once: the reload at the next activation (the about box closed,
    // say) must not bring back the previous indication and its range.
    m_followUp.saveTreatment();
}

QDate FollowUpWindow::today() const
{
    return m_environment.today();
}

void FollowUpWindow::showToday()
{
    m_todayShown = DateToStr(today(), m_environment.formats);
    m_sampleDatePicked = false;
    sampleDateEdit->setText(m_todayShown);
}

void FollowUpWindow::followToday()
{
    if (!m_sampleDatePicked && sampleDateEdit->text() == m_todayShown &&
        m_todayShown != DateToStr(today(), m_environment.formats))
        showToday();
}

void FollowUpWindow::focusInrEdit()
{
    inrEdit->setFocus();
}

void FollowUpWindow::setAdvice(const QString& text, TColor background, TColor textColor)
{
    adviceText->setText(text);
    QPalette palette = adviceText->palette();
    QColor shown = ToQColor(background);
    // White on the advice's red is 4.0:1; a desktop that asks for high
    // contrast gets a red that reaches WCAG 2.1 AA.
    if (m_highContrast && !isSystemColor(background))
        shown = WithContrast(shown, ToQColor(textColor), TextContrastAA);
    palette.setColor(QPalette::Base, shown);
    palette.setColor(QPalette::Text, ToQColor(textColor));
    adviceText->setPalette(palette);
    // The focus stays in the INR field after an advice: a screen reader says
    // the advice as that field's description, which it reads when it changes.
    inrEdit->setAccessibleDescription(text.isEmpty() ? QString()
                                                     : QStringLiteral("Conseil : ") + text);
}

void FollowUpWindow::clearAdvice()
{
    setAdvice(QString(), clWindow, clWindowText);
}

void FollowUpWindow::refuseInput(const QString& what)
{
    MessageBeep();
    statusLine->showMessage(
        what +
            QStringLiteral(" : l'INR s'écrit avec des chiffres et une virgule (2,5 par exemple)."),
        refusalMilliseconds);
}

void FollowUpWindow::advise()
{
    // The command's boundary, whichever menu, button, key or signal runs it:
    // what stops the advice, or follows it, is shown in the error box here
    // and goes no further.
    Application::guarded([this]() { giveAdvice(); });
}

void FollowUpWindow::giveAdvice()
{
    // A window left open since an earlier day advises with today's date.
    followToday();
    // The date is read first, even when there is no value to advise on, and
    // kept as shown now: the field may move on to a new day while a question
    // below waits for the patient.
    const std::optional<TypedResult> typed =
        m_followUp.read(sampleDateEdit->text(), inrEdit->text());
    if (!typed)
        return;
    // Before anything changes: a value no meter gives, a result given twice, a
    // date out of order.
    for (const QString& question : m_followUp.questionsBefore(*typed, today())) {
        if (!AskConfirmation(question))
            return;
    }

    setAdvice(typed->advice.text, typed->advice.background, typed->advice.textColor);
    const InrResult result = m_followUp.record(*typed);
    showFollowUp();

    // The history is written before the patient file, which still holds the
    // rows it takes in when it starts. A history that cannot take the result
    // does not hold back the advice, its save or the chart: the patient sees
    // them all, then the error.
    const bool kept = m_followUp.recordInHistory(result);
    saveState();
    // A date picked for this result does not stay for the next one, measured
    // on another day.
    if (m_sampleDatePicked)
        showToday();
    updateChart();
    inrEdit->setFocus();
    inrEdit->selectAll();
    if (!kept)
        throw EHistoryError(m_followUp.historyFile());
}

char16_t FollowUpWindow::filterInrCharacter(char16_t key)
{
    const char16_t decimalSeparator = m_environment.formats.decimalSeparator.unicode();
    if (key != backspace && key != enter && key != u',' && key != u'.' && !isDigit(key) &&
        key != decimalSeparator) {
        // Dropped silently, a slip ("2;7") would leave another number ("27").
        refuseInput(refusedKey(key));
        return refused;
    }
    if (key == u'.')
        key = u',';
    if (key == enter)
        advise();
    if (key == backspace)
        clearAdvice();
    return key;
}

bool FollowUpWindow::filterInrKey(QKeyEvent* event)
{
    if (isEditingKey(event->key()) || event->text().isEmpty())
        return false;
    char16_t key = event->text().at(0).unicode();
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter held down would add the same result again and again, pushing
        // the older results out of the table.
        if (event->isAutoRepeat())
            return true;
        key = enter;
    } else if (event->key() == Qt::Key_Backspace)
        key = backspace;
    // Ctrl combinations (paste, undo, select all...) reach the field as control characters.
    if (event->modifiers() & Qt::ControlModifier)
        key = refused;

    const char16_t typed = key;
    key = filterInrCharacter(key);
    if (key == refused || key == enter)
        return true;
    if (key != typed) {
        inrEdit->insert(QString(QChar(key)));
        return true;
    }
    return false; // the field takes the character itself
}

void FollowUpWindow::clearRow(int row)
{
    m_followUp.clearRow(row);
    showFollowUp();
    // The chart shows the table: a cleared result leaves it too.
    updateChart();
}

void FollowUpWindow::resetTable()
{
    if (!AskConfirmation(QStringLiteral("Effacer les cinq résultats du tableau et la date du "
                                        "prochain INR ?\n\nL'historique garde les résultats "
                                        "déjà enregistrés.")))
        return;
    m_followUp.resetTable();
    showFollowUp();
    updateChart();
}

void FollowUpWindow::startNewAdvice()
{
    inrEdit->clear();
    clearAdvice();
}

void FollowUpWindow::copyLastResult()
{
    clipboardText->setPlainText(QStringLiteral("Le ") + sampleDateEdit->text() +
                                QStringLiteral(" : INR = ") + inrEdit->text());
    clipboardText->selectAll();
    clipboardText->copy();
}

void FollowUpWindow::showHistory()
{
    if (const OnDemandFeatures* features = OnDemand())
        features->showHistory(InrHistory(m_followUp.historyFile()),
                              {m_followUp.patientName, indicationComboBox->currentText(),
                               m_followUp.target, m_followUp.formerPatientNames, patientFilePath()},
                              today(), m_environment.printer(), m_environment.colourSchemeFile,
                              this, &m_historyCache);
}

void FollowUpWindow::showHelp()
{
    if (const OnDemandFeatures* features = OnDemand())
        features->htmlHelp(nullptr, ProgramFilePath(QStringLiteral("Tromblo.chm")),
                           HH_DISPLAY_TOPIC, 0);
}

void FollowUpWindow::about()
{
    aboutBox->Execute();
}

void FollowUpWindow::quit()
{
    close();
}
