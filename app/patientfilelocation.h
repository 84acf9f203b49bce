#pragma once

#include <QString>

// Where the patient file lives. It is named after the program ("tromblo.ini"
// beside "tromblo") and kept beside it whenever that folder can hold it: a copy
// run from a folder of its own keeps its patient with it. An installed program
// cannot write beside itself, so its patient file goes to the user's data
// folder instead.
QString PatientFileLocation(const QString& programPath, const QString& userDataFolder);
