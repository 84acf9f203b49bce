// The window's life and its commands: start-up, activation, the dose advice,
// the INR field's key filter, the follow-up table and the smaller commands.

#include "followupwindow.h"

#include "aboutbox.h"
#include "advice.h"
#include "alignedit.h"
#include "contrast.h"
#include "conversions.h"
#include "dateedit.h"
#include "dialogs.h"
#include "filewriting.h"
#include "historyreader.h"
#include "historywindow.h"
#include "htmlhelp.h"
#include "indications.h"
#include "inifile.h"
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

// The history's dates do not follow the platform's date settings.
QString historyDate(const QDate& date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

// A cell of the follow-up table read without failing: a row loaded from an
// edited patient file may hold anything.
std::optional<QDate> dateIn(const QString& text)
{
    try {
        return StrToDate(text);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

std::optional<double> inrIn(const QString& text)
{
    try {
        return StrToFloat(text);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

QString refusedKey(char16_t key)
{
    if (key < u' ')
        return QStringLiteral("Touche refusée");
    return QStringLiteral("« %1 » refusé").arg(QChar(key));
}

const QString saveAnyway = QStringLiteral("\n\nEnregistrer ce résultat quand même ?");

} // namespace

void FollowUpWindow::startUp()
{
    formatSettings().decimalSeparator = QLatin1Char(',');
    showToday();
    // What a save killed half-way in an earlier run left beside the file goes
    // first; while this copy runs, each save removes its own on failure.
    RemoveLeftoverReplacements(patientFilePath());
    loadState();
    if (patientNameEdit->text().isEmpty()) {
        patientNameEdit->setText(InputBox(namePromptCaption, namePrompt, QString()));
        saveState();
    }
    setWindowTitle(QStringLiteral("Tromblo 1.0 - Suivi INR de ") + patientNameEdit->text());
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
    const QString target = TargetTextOf(indicationComboBox->currentText());
    if (!target.isEmpty())
        targetEdit->setText(target);
    inrEdit->setFocus();
    // Stored at once: the reload at the next activation (the about box closed,
    // say) must not bring back the previous indication and its range.
    storeTreatment();
}

void FollowUpWindow::storeTreatment()
{
    TIniFile ini(patientFilePath());
    ini.EraseSection(QStringLiteral("Traitement"));
    ini.WriteString(QStringLiteral("Traitement"), QStringLiteral("Indication"),
                    indicationComboBox->currentText());
    ini.EraseSection(QStringLiteral("Reference"));
    ini.WriteString(QStringLiteral("Reference"), QStringLiteral("Valeur"), targetEdit->text());
    ini.UpdateFile();
}

QDate FollowUpWindow::today() const
{
    return m_today ? m_today() : QDate::currentDate();
}

void FollowUpWindow::showToday()
{
    m_todayShown = DateToStr(today());
    m_sampleDatePicked = false;
    sampleDateEdit->setText(m_todayShown);
}

void FollowUpWindow::followToday()
{
    if (!m_sampleDatePicked && sampleDateEdit->text() == m_todayShown &&
        m_todayShown != DateToStr(today()))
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

bool FollowUpWindow::confirmResult(const QDate& sampleDate, const QString& inrText, double inr)
{
    if (IsOutsideMeasuringRange(inr) && !AskConfirmation(MeasuringRangeQuestion(inrText)))
        return false;
    if (sampleDate > today() &&
        !AskConfirmation(QStringLiteral("La date du prélèvement, le %1, est postérieure à "
                                        "aujourd'hui, le %2 : un INR ne se mesure pas à "
                                        "l'avance.")
                             .arg(DateToStr(sampleDate), DateToStr(today())) +
                         saveAnyway))
        return false;
    // The newest result of the table: the last row that holds one.
    int newest = 4;
    while (newest >= 0 && (followUpCells[newest][1]->text().isEmpty() ||
                           followUpCells[newest][1]->text() == QLatin1String("0")))
        --newest;
    if (newest < 0)
        return true;
    const std::optional<QDate> newestDate = dateIn(followUpCells[newest][0]->text());
    if (!newestDate)
        return true;
    if (sampleDate < *newestDate &&
        !AskConfirmation(QStringLiteral("La date du prélèvement, le %1, est antérieure à celle du "
                                        "dernier résultat du suivi, le %2 : ce résultat plus "
                                        "ancien deviendrait pourtant le dernier du tableau, et son "
                                        "conseil remplacerait celui du %2.")
                             .arg(DateToStr(sampleDate), DateToStr(*newestDate)) +
                         saveAnyway))
        return false;
    if (sampleDate == *newestDate && inrIn(followUpCells[newest][1]->text()) == inr &&
        !AskConfirmation(QStringLiteral("Ce résultat, INR %1 le %2, est déjà le dernier du "
                                        "suivi : l'enregistrer encore ajouterait une ligne en "
                                        "double et ferait sortir du tableau le plus ancien "
                                        "résultat.")
                             .arg(followUpCells[newest][1]->text(), DateToStr(sampleDate)) +
                         saveAnyway))
        return false;
    return true;
}

void FollowUpWindow::advise()
{
    // A window left open since an earlier day advises with today's date.
    followToday();
    // The date is read first, even when there is no value to advise on, and
    // kept as shown now: the field may move on to a new day while a question
    // below waits for the patient.
    const QString sampleDateText = sampleDateEdit->text();
    const QDate sampleDate = StrToDate(sampleDateText);
    const QString inrText = inrEdit->text();
    if (inrText.isEmpty() || inrText == QLatin1String("0"))
        return;
    const TargetRange range = TargetRangeOf(targetEdit->text());
    const double inr = InrValue(inrText);
    // The history reads back only the years a result can have: a result dated
    // outside them would get an advice and then be missing from it.
    if (!IsPlausibleResultDate(sampleDate) ||
        !IsPlausibleResultDate(sampleDate.addDays(AdviceFor(inr, range).daysToNextTest)))
        throw ERangeError(QStringLiteral("'%1' n'est pas une date de prélèvement possible : "
                                         "l'historique garde les années %2 à %3")
                              .arg(sampleDateText)
                              .arg(PlausibleYears::first)
                              .arg(PlausibleYears::last));
    // Before anything changes: a value no meter gives, a result given twice, a
    // date out of order.
    if (!confirmResult(sampleDate, inrText, inr))
        return;
    const Advice advice = AdviceFor(inr, range);

    setAdvice(advice.text, advice.background, advice.textColor);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 3; ++c)
            followUpCells[r][c]->setText(followUpCells[r + 1][c]->text());
    }
    followUpCells[4][0]->setText(sampleDateText);
    followUpCells[4][1]->setText(inrText);
    followUpCells[4][2]->setText(advice.doseChange);
    const QDate nextTestDate = sampleDate.addDays(advice.daysToNextTest);
    nextTestDateEdit->setText(DateToStr(nextTestDate));

    // The history is written before the patient file, which still holds the
    // rows it takes in when it starts. A history that cannot take the result
    // does not hold back the advice, its save or the chart: the patient sees
    // them all, then the error.
    const bool kept =
        recordInHistory({historyDate(sampleDate), inrText, advice.text, advice.doseChange,
                         targetEdit->text(), historyDate(nextTestDate), patientNameEdit->text()});
    saveState();
    // A date picked for this result does not stay for the next one, measured
    // on another day.
    if (m_sampleDatePicked)
        showToday();
    updateChart();
    inrEdit->setFocus();
    inrEdit->selectAll();
    if (!kept)
        throw EHistoryError(InrHistory::besidePatientFile(patientFilePath()).fileName());
}

char16_t FollowUpWindow::filterInrCharacter(char16_t key)
{
    const char16_t decimalSeparator = formatSettings().decimalSeparator.unicode();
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

void FollowUpWindow::clearRowCells(int row)
{
    followUpCells[row - 1][0]->setText(QStringLiteral("?"));
    followUpCells[row - 1][1]->setText(QStringLiteral("0"));
    followUpCells[row - 1][2]->setText(QStringLiteral("?"));
}

void FollowUpWindow::clearRow(int row)
{
    clearRowCells(row);
    // The chart shows the table: a cleared result leaves it too.
    updateChart();
}

void FollowUpWindow::resetTable()
{
    if (!AskConfirmation(QStringLiteral("Effacer les cinq résultats du tableau et la date du "
                                        "prochain INR ?\n\nL'historique garde les résultats "
                                        "déjà enregistrés.")))
        return;
    for (int row = 1; row <= 5; ++row)
        clearRowCells(row);
    nextTestDateEdit->setText(QStringLiteral("?"));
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
        features->showHistory(InrHistory::besidePatientFile(patientFilePath()),
                              {patientNameEdit->text(), indicationComboBox->currentText(),
                               targetEdit->text(), formerPatientNames, patientFilePath()},
                              today(), this, &m_historyCache);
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
