#pragma once

#include <QString>

// Where the patient file lives. It is named after the program ("tromblo.ini"
// beside "tromblo") and kept beside it only for a copy in a folder of the
// user's own that can hold it: such a copy (on a USB stick, say) keeps its
// patient with it. A program in a system folder (under /usr or /opt, the
// Filesystem Hierarchy Standard's places for installed software) or in a
// folder that another account owns keeps the patient file in the user's data
// folder, root included, so that no user ever reads or writes another's.
QString PatientFileLocation(const QString& programPath, const QString& userDataFolder);

// Where a file that goes with the patient file (its history) lives: beside
// it when that folder can hold it. Otherwise (a copy whose folder is
// read-only but whose patient file can be written) it goes to the user's
// data folder, under "dossiers" followed by the patient file's folder, so
// that two such copies never share one file. A file already in one of the
// two places stays where it is.
QString PatientCompanionLocation(const QString& patientFile, const QString& fileName,
                                 const QString& userDataFolder);
