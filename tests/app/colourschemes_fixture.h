#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

// The colour-scheme file beside the program, where every chart of the program
// looks for it, for the length of a scope.
class ColourSchemesBesideTheProgram
{
public:
    explicit ColourSchemesBesideTheProgram(const QString& fixture)
        : m_file(QCoreApplication::applicationDirPath() + QStringLiteral("/MERIDAN.INI"))
    {
        EXPECT_FALSE(QFile::exists(m_file)) << "left by another test";
        EXPECT_TRUE(QFile::copy(fixture, m_file));
    }
    ~ColourSchemesBesideTheProgram() { QFile::remove(m_file); }
    ColourSchemesBesideTheProgram(const ColourSchemesBesideTheProgram&) = delete;
    ColourSchemesBesideTheProgram& operator=(const ColourSchemesBesideTheProgram&) = delete;

private:
    QString m_file;
};
