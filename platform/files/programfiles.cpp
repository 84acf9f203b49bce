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
    const ProgramFilePlaces places = ProgramFilePlacesOf(fileName, programFolder);
    if (QFileInfo::exists(places.beside))
        return places.beside;
    if (QFileInfo::exists(places.installed))
        return places.installed;
    return places.beside;
}

ProgramFilePlaces ProgramFilePlacesOf(const QString& fileName)
{
    return ProgramFilePlacesOf(fileName, QCoreApplication::applicationDirPath());
}

ProgramFilePlaces ProgramFilePlacesOf(const QString& fileName, const QString& programFolder)
{
    const QDir folder(programFolder);
    // Found from the program's own folder, so that an installation under any
    // prefix, or moved elsewhere whole, still finds its files.
    return {folder.absoluteFilePath(fileName),
            QDir::cleanPath(folder.absoluteFilePath(QStringLiteral(TROMBLO_DATA_DIR_FROM_PROGRAM) +
                                                    QLatin1Char('/') + fileName))};
}
