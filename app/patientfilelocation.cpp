#include "patientfilelocation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace {

// Asks the system rather than reading the mode bits: it knows the user's
// groups, a read-only mount and whatever else decides.
bool canWrite(const QString& path)
{
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

} // namespace

QString PatientFileLocation(const QString& programPath, const QString& userDataFolder)
{
    const QFileInfo program(programPath);
    const QString fileName = program.completeBaseName() + QStringLiteral(".ini");
    const QString beside = program.absoluteDir().filePath(fileName);
    // A file already there can be written in place even when its folder takes
    // no new file; and a read-only one in a folder that takes new files is
    // replaced by each save: either way the patient's follow-up goes on.
    const bool besideWorks =
        canWrite(program.absolutePath()) || (QFileInfo::exists(beside) && canWrite(beside));
    if (besideWorks)
        return beside;
    return QDir(userDataFolder).filePath(fileName);
}
