#include "schemefolder.h"

#include <QFile>

#include <stdexcept>

namespace {
// Scheme 1, the chart's default scheme: a cream background, navy texts and
// axes and new colours for the window's three series; every other index keeps
// its default, so a drawing reads both set and missing keys.
constexpr char schemeText[] = "[Scheme1]\r\n"
                              "-1=clCream\r\n"
                              "0=clNavy\r\n"
                              "1=clGreen\r\n"
                              "2=clPurple\r\n"
                              "3=$000080FF\r\n";
} // namespace

SchemeFolder::SchemeFolder(bool withSchemeFile)
{
    if (!m_folder.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    if (!withSchemeFile)
        return;
    QFile file(schemeFilePath());
    if (!file.open(QIODevice::WriteOnly) || file.write(schemeText) != qint64(sizeof schemeText - 1))
        throw std::runtime_error("cannot write the scheme file");
}

QString SchemeFolder::schemeFilePath() const
{
    return m_folder.filePath(QStringLiteral("MERIDAN.INI"));
}
