// "Changer d'utilisateur": a correction of the patient's name, or another
// patient, who gets a follow-up of his own while the earlier one is kept.

#include "followupwindow.h"

#include "dialogs.h"
#include "errors.h"
#include "keptpatients.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace {

const QString namePromptCaption = QStringLiteral("Enregistrement...");
const QString namePrompt = QStringLiteral("Entrez le nom du patient :");

enum class Change
{
    None,
    CorrectName,
    OtherPatient
};

QString shownName(const QString& name)
{
    return name.isEmpty() ? QStringLiteral("(sans nom)") : name;
}

Change askWhichChange(const QString& currentName)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Changer d'utilisateur"),
                    QStringLiteral("Le suivi en cours est celui de %1.\n\n"
                                   "S'agit-il de corriger l'orthographe de ce nom, ou d'un "
                                   "autre patient ?")
                        .arg(shownName(currentName)),
                    QMessageBox::NoButton, QApplication::activeWindow());
    box.setObjectName(QStringLiteral("ChangePatientQuestion"));
    box.setInformativeText(
        QStringLiteral("Un autre patient commence un suivi à lui : son tableau, son objectif et "
                       "son historique. Le suivi de %1 est gardé sur cet ordinateur ; pour le "
                       "reprendre, choisissez de nouveau « Changer d'utilisateur », « Autre "
                       "patient », et son nom.")
            .arg(shownName(currentName)));
    QPushButton* correct = box.addButton(QStringLiteral("&Corriger le nom"), QMessageBox::YesRole);
    QPushButton* other = box.addButton(QStringLiteral("&Autre patient"), QMessageBox::NoRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Annuler"), QMessageBox::RejectRole);
    // Taking another patient for a correction would show his results under
    // the new name: the default is the choice that loses nothing.
    box.setDefaultButton(other);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == correct)
        return Change::CorrectName;
    if (box.clickedButton() == other)
        return Change::OtherPatient;
    return Change::None;
}

// Why the follow-ups were left as they were, in the error box.
class EChangePatientError : public Exception
{
    using Exception::Exception;
};

} // namespace

void FollowUpWindow::changePatient()
{
    const QString currentName = m_followUp.patientName;
    const Change change = askWhichChange(currentName);
    if (change == Change::None)
        return;
    const KeptPatients kept({patientFilePath(), m_followUp.historyFile()});
    QStringList keptNames;
    if (change == Change::OtherPatient) {
        for (const KeptPatient& patient : kept.list())
            keptNames << patient.name;
    }
    // Cancelled, or left empty or unchanged, the prompt changes nothing.
    const QString name =
        InputBox(namePromptCaption, namePrompt,
                 change == Change::CorrectName ? currentName : QString(), keptNames)
            .trimmed();
    if (name.isEmpty() || (change == Change::CorrectName && name == currentName))
        return;
    if (change == Change::CorrectName)
        correctPatientName(name);
    else
        startFollowUpOf(name);
    ShowInformation(
        QStringLiteral("Relancez le logiciel\npour prendre en compte les modifications !"));
    close();
}

void FollowUpWindow::correctPatientName(const QString& name)
{
    // The results already in the history under the earlier name stay his.
    QStringList& former = m_followUp.formerPatientNames;
    if (!m_followUp.patientName.isEmpty() && !former.contains(m_followUp.patientName))
        former << m_followUp.patientName;
    m_followUp.patientName = name;
    showFollowUp();
    saveState();
}

void FollowUpWindow::startFollowUpOf(const QString& name)
{
    // What the window shows is stored first: the follow-up is kept as it is.
    saveState();
    const KeptPatients kept({patientFilePath(), m_followUp.historyFile()});
    const QString currentName = m_followUp.patientName;
    const std::optional<KeptPatient> earlier = kept.find(name);
    const QString failure =
        earlier ? kept.bringBack(*earlier, currentName) : kept.keepCurrent(currentName);
    if (!failure.isEmpty())
        throw EChangePatientError(
            QStringLiteral("Le suivi de %1 n'a pas pu être mis de côté, rien n'a changé : %2")
                .arg(shownName(currentName), failure));
    // The follow-up brought back, or none: a new patient starts as a fresh
    // installation does, on the first indication and its target.
    loadState();
    if (!earlier) {
        m_followUp.patientName = name;
        m_followUp.formerPatientNames.clear();
        showFollowUp();
    }
    saveState();
}
