#pragma once

#include <QList>
#include <QString>
#include <optional>

// The follow-up of one patient: his patient file and his history.
struct FollowUpFiles
{
    QString patientFile;
    QString historyFile;
};

// An earlier patient's follow-up, kept whole beside the current one.
struct KeptPatient
{
    QString name; // as his patient file names him
    FollowUpFiles files;
};

// The follow-ups of the earlier patients of this computer. When another
// patient takes over, the current pair (patient file and history) is set
// aside under names that say whose it is, in the folders where they are:
//
//   tromblo.ini             ->  tromblo - Marie Dupont.ini
//   tromblo-historique.csv  ->  tromblo-historique - Marie Dupont.csv
//
// and a kept pair comes back under the current names when its patient takes
// over again. The name in a file name is only there for the person who looks
// at the folder: who a kept follow-up is comes from his patient file. A name
// never becomes a path: what a file name cannot hold or should not (a slash, a
// control character, the characters other systems refuse, a leading dot) is
// replaced, and a name already taken by another pair gets a number, " (2)".
//
// A file is never renamed over another: a step that would replace a file, or
// that fails, undoes the steps made before it and says why.
class KeptPatients
{
public:
    explicit KeptPatients(FollowUpFiles current);

    // The kept follow-ups, by name; the patient files that no longer read are
    // left out.
    QList<KeptPatient> list() const;
    // The kept follow-up of this patient, by the rule of SamePatientName.
    std::optional<KeptPatient> find(const QString& name) const;

    // Sets the current pair aside as the follow-up of this patient, so that
    // the current names are free; an empty message when done, else why not.
    QString keepCurrent(const QString& name) const;
    // Sets the current pair aside as keepCurrent does and puts the kept one
    // in its place.
    QString bringBack(const KeptPatient& kept, const QString& currentName) const;

    // The part of a file name that names the patient.
    static QString fileNamePart(const QString& patientName);

private:
    FollowUpFiles keptNamesFor(const QString& name) const;

    FollowUpFiles m_current;
};
