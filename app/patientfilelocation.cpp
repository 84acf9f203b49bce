#include "patientfilelocation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Asks the system rather than reading the mode bits: it knows the user's
// groups, a read-only mount and whatever else decides.
bool canWrite(const QString& path)
{
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

bool isUnder(const QString& path, const QString& folder)
{
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

// Root owns the system folders and may write in them: the place decides
// there, not the owner.
bool isSystemFolder(const QString& folder)
{
    return isUnder(folder, QStringLiteral("/usr")) || isUnder(folder, QStringLiteral("/opt"));
}

bool isOwnedByTheUser(const QString& folder)
{
    struct stat status;
    return ::stat(QFile::encodeName(folder).constData(), &status) == 0 &&
           status.st_uid == ::geteuid();
}

bool existsAsEntry(const QString& path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

} // namespace

QString PatientFileLocation(const QString& programPath, const QString& userDataFolder)
{
    const QFileInfo program(programPath);
    const QString fileName = program.completeBaseName() + QStringLiteral(".ini");
    const QString folder = QDir::cleanPath(program.absolutePath());
    const QString inUserData = QDir(userDataFolder).filePath(fileName);
    if (isSystemFolder(folder) || !isOwnedByTheUser(folder))
        return inUserData;
    const QString beside = QDir(folder).filePath(fileName);
    // A file already there can be written in place even when its folder takes
    // no new file; and a read-only one in a folder that takes new files is
    // replaced by each save: either way the patient's follow-up goes on.
    const bool besideWorks = canWrite(folder) || (QFileInfo::exists(beside) && canWrite(beside));
    return besideWorks ? beside : inUserData;
}

QString PatientCompanionLocation(const QString& patientFile, const QString& fileName,
                                 const QString& userDataFolder)
{
    const QString folder = QDir::cleanPath(QFileInfo(patientFile).absolutePath());
    const QString beside = QDir(folder).filePath(fileName);
    const QString data = QDir::cleanPath(QDir(userDataFolder).absolutePath());
    if (folder == data)
        return beside;
    const QString inUserData =
        QDir(data).filePath(QStringLiteral("dossiers") + folder + QLatin1Char('/') + fileName);
    if (existsAsEntry(beside))
        return canWrite(beside) ? beside : inUserData;
    if (existsAsEntry(inUserData) || !canWrite(folder))
        return inUserData;
    return beside;
}
