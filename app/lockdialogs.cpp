#include "lockdialogs.h"

#include "dialogs.h"
#include "patientfilelock.h"

#include <QDir>

bool TakePatientFileLock(PatientFileLock& lock)
{
    PatientFileLock::Outcome outcome = lock.tryLock();
    while (outcome == PatientFileLock::Outcome::LeftOnAnotherHost) {
        const bool takeOver = AskConfirmation(
            QStringLiteral("Le suivi de ce patient est déjà ouvert sur l'ordinateur « %1 » "
                           "(fichier de verrou : %2).\n\n"
                           "Si Tromblo n'y est plus ouvert (cet ordinateur s'est arrêté sans "
                           "fermer Tromblo, par exemple), vous pouvez reprendre le suivi ici. "
                           "S'il y est encore ouvert, deux copies ouvertes perdraient des "
                           "résultats.\n\n"
                           "Reprendre le suivi sur cet ordinateur ?")
                .arg(lock.otherHost(), QDir::toNativeSeparators(lock.lockFile())));
        if (!takeOver)
            return false;
        outcome = lock.takeOverFromOtherHost();
    }
    if (outcome == PatientFileLock::Outcome::HeldByARunningCopy) {
        ShowMessage(QStringLiteral("Tromblo est déjà ouvert pour ce patient.\n"
                                   "Revenez à la fenêtre déjà ouverte : deux copies ouvertes "
                                   "perdraient des résultats.\n\n"
                                   "Fichier de verrou : %1")
                        .arg(QDir::toNativeSeparators(lock.lockFile())));
        return false;
    }
    return true;
}
