#include "programfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString ProgramFilePath(const QString& fileName)
{
    return ProgramFilePath(fileName, QCoreApplication::applicationDirPath());
}

QString ProgramFilePath(const QString& fileName, const QString& programFolder)
{
    const QDir folder(programFolder);
    const QString beside = folder.absoluteFilePath(fileName);
    if (QFileInfo::exists(beside))
        return beside;
    // Found from the program's own folder, so that an installation under any
    // prefix, or moved elsewhere whole, still finds its files.
    const QString installed = QDir::cleanPath(folder.absoluteFilePath(
        QStringLiteral(TROMBLO_DATA_DIR_FROM_PROGRAM) + QLatin1Char('/') + fileName));
    if (QFileInfo::exists(installed))
        return installed;
    return beside;
}
