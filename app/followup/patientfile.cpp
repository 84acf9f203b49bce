// The window and the patient file: the follow-up stored, read and shown.

#include "followupwindow.h"

#include "alignedit.h"
#include "dialogs.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>

QString FollowUpWindow::patientFilePath() const
{
    return m_environment.patientFile;
}

const FollowUp& FollowUpWindow::followUp() const
{
    return m_followUp;
}

void FollowUpWindow::setFollowUp(const FollowUp& followUp)
{
    m_followUp = followUp;
    showFollowUp();
}

void FollowUpWindow::saveState()
{
    // The indication is the patient's to type or choose: the field holds it.
    m_followUp.indication = indicationComboBox->currentText();
    m_followUp.save();
}

void FollowUpWindow::loadState()
{
    const std::optional<QString> notice = m_followUp.load();
    if (notice)
        ShowMessage(*notice);
    showFollowUp();
}

void FollowUpWindow::showFollowUp()
{
    {
        // Put back as it is: a text put there by the program changes nothing else.
        const QSignalBlocker blocker(indicationComboBox);
        // The list follows the text, so that leaving the field does not take the
        // text for a new choice.
        const int item = indicationComboBox->findText(m_followUp.indication,
                                                      Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (item >= 0)
            indicationComboBox->setCurrentIndex(item);
        indicationComboBox->setEditText(m_followUp.indication);
    }
    targetEdit->setText(m_followUp.target);
    for (int r = 0; r < 5; ++r) {
        const FollowUpRow& row = m_followUp.rows[r];
        followUpCells[r][0]->setText(row.sampleDate);
        followUpCells[r][1]->setText(row.inr);
        followUpCells[r][2]->setText(row.doseChange);
    }
    nextTestDateEdit->setText(m_followUp.nextTestDate);
    patientNameEdit->setText(m_followUp.patientName);
    barChartAction->setChecked(m_followUp.chartStyle.bars);
    lineChartAction->setChecked(m_followUp.chartStyle.lines);
}
