#pragma once

#include <QString>
#include <QTemporaryDir>

// A temporary folder for the chart's colour-scheme file, holding either a
// scheme file that sets a few colours or no file at all (the chart then uses
// its default colours). The folder and its file go when the object goes.
class SchemeFolder
{
public:
    explicit SchemeFolder(bool withSchemeFile);

    // The path to give the chart as its scheme file name; with no scheme file
    // it names a file that does not exist.
    QString schemeFilePath() const;

private:
    QTemporaryDir m_folder;
};
