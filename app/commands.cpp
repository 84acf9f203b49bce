// The window's life and its commands: start-up, activation, the dose advice,
// the INR field's key filter, the follow-up table and the smaller commands.

#include "followupwindow.h"

#include "aboutbox.h"
#include "advice.h"
#include "alignedit.h"
#include "conversions.h"
#include "dateedit.h"
#include "dialogs.h"
#include "historywindow.h"
#include "htmlhelp.h"
#include "indications.h"
#include "inrhistory.h"
#include "programfiles.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

constexpr char16_t backspace = 8;
constexpr char16_t enter = 13;
constexpr char16_t refused = 15; // a control character the field inserts nothing for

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

} // namespace

void FollowUpWindow::startUp()
{
    formatSettings().decimalSeparator = QLatin1Char(',');
    sampleDateEdit->setText(DateToStr(QDate::currentDate()));
    loadState();
    if (patientNameEdit->text().isEmpty()) {
        patientNameEdit->setText(InputBox(namePromptCaption, namePrompt, QString()));
        saveState();
    }
    setWindowTitle(QStringLiteral("Tromblo 1.0 - Suivi INR de ") + patientNameEdit->text());
}

void FollowUpWindow::reload()
{
    loadState();
    updateChart();
}

void FollowUpWindow::closeHelp()
{
    HtmlHelp(nullptr, QString(), HH_CLOSE_ALL, 0);
}

void FollowUpWindow::updateTarget()
{
    const QString target = TargetTextOf(indicationComboBox->currentText());
    if (!target.isEmpty())
        targetEdit->setText(target);
    inrEdit->setFocus();
}

void FollowUpWindow::focusInrEdit()
{
    inrEdit->setFocus();
}

void FollowUpWindow::setAdvice(const QString& text, TColor background, TColor textColor)
{
    adviceText->setText(text);
    QPalette palette = adviceText->palette();
    palette.setColor(QPalette::Base, ToQColor(background));
    palette.setColor(QPalette::Text, ToQColor(textColor));
    adviceText->setPalette(palette);
}

void FollowUpWindow::advise()
{
    // The date is read first, even when there is no value to advise on.
    const QDate sampleDate = StrToDate(sampleDateEdit->text());
    const QString inrText = inrEdit->text();
    if (inrText.isEmpty() || inrText == QLatin1String("0"))
        return;
    const TargetRange range = TargetRangeOf(targetEdit->text());
    const Advice advice = AdviceFor(InrValue(inrText), range);

    setAdvice(advice.text, advice.background, advice.textColor);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 3; ++c)
            followUpCells[r][c]->setText(followUpCells[r + 1][c]->text());
    }
    followUpCells[4][0]->setText(sampleDateEdit->text());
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
        key != decimalSeparator)
        return refused;
    if (key == u'.')
        key = u',';
    if (key == enter)
        advise();
    if (key == backspace)
        setAdvice(QString(), clWindow, clWindowText);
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
    followUpCells[row - 1][0]->setText(QStringLiteral("?"));
    followUpCells[row - 1][1]->setText(QStringLiteral("0"));
    followUpCells[row - 1][2]->setText(QStringLiteral("?"));
}

void FollowUpWindow::resetTable()
{
    for (int row = 1; row <= 5; ++row)
        clearRow(row);
    nextTestDateEdit->setText(QStringLiteral("?"));
}

void FollowUpWindow::startNewAdvice()
{
    inrEdit->clear();
    setAdvice(QString(), clWindow, clWindowText);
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
    HistoryWindow window(InrHistory::besidePatientFile(patientFilePath()),
                         {patientNameEdit->text(), indicationComboBox->currentText(),
                          targetEdit->text(), formerPatientNames},
                         QDate::currentDate(), this);
    window.exec();
}

void FollowUpWindow::showHelp()
{
    HtmlHelp(nullptr, ProgramFilePath(QStringLiteral("Tromblo.chm")), HH_DISPLAY_TOPIC, 0);
}

void FollowUpWindow::about()
{
    aboutBox->Execute();
}

void FollowUpWindow::quit()
{
    close();
}
