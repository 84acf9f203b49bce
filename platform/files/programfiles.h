#pragma once

#include <QString>

// Where the files that come with the program are found: beside the program (a
// copy run from its own folder, and the build folder), else in the data folder
// the program was installed with. Gives the place beside the program when
// neither holds the file, so that a message names where it was expected.
QString ProgramFilePath(const QString& fileName);

// The same search from a given program folder.
QString ProgramFilePath(const QString& fileName, const QString& programFolder);

// The two places of that search, in the order it looks at them, for a reader
// that tries them by opening the file instead of asking first whether it is
// there.
struct ProgramFilePlaces
{
    QString beside;
    QString installed;
};
ProgramFilePlaces ProgramFilePlacesOf(const QString& fileName);
ProgramFilePlaces ProgramFilePlacesOf(const QString& fileName, const QString& programFolder);
