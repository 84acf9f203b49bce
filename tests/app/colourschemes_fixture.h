#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A colour-scheme file of the test's own, in a folder of its own, to give to
// a chart: absent unless made from a fixture, so that the chart takes its
// default colours.
class OwnColourSchemes
{
public:
    OwnColourSchemes() = default;
    explicit OwnColourSchemes(const QString& fixture) { EXPECT_TRUE(QFile::copy(fixture, m_file)); }
    OwnColourSchemes(const OwnColourSchemes&) = delete;
    OwnColourSchemes& operator=(const OwnColourSchemes&) = delete;

    const QString& file() const { return m_file; }

private:
    QTemporaryDir m_folder;
    QString m_file = m_folder.filePath(QStringLiteral("MERIDAN.INI"));
};
