#include "commandline.h"

#include <gtest/gtest.h>

namespace {

std::optional<CommandLineReply> Reply(QStringList arguments)
{
    arguments.prepend(QStringLiteral("tromblo"));
    return ReplyToCommandLine(arguments);
}

} // namespace

TEST(CommandLine, NoArgumentsAndQtsOwnOptionsStartTheProgram)
{
    const QList<QStringList> starting = {
        {},
        {"-platform", "wayland"},
        {"--platform=xcb"},
        {"-style", "fusion", "-reverse"},
        {"-session", "10d5a1b2c3", "-display", ":0"},
        {"-qwindowgeometry", "540x494+10+10", "-widgetcount"},
    };
    for (const QStringList& arguments : starting)
        EXPECT_FALSE(Reply(arguments).has_value()) << arguments.join(' ').toStdString();
}

TEST(CommandLine, HelpAndVersionAnswerInFrenchOnTheStandardOutput)
{
    for (const QStringList& arguments :
         QList<QStringList>{{"-h"}, {"--help"}, {"-help"}, {"-platform", "xcb", "--help"}}) {
        const auto reply = Reply(arguments);
        ASSERT_TRUE(reply.has_value()) << arguments.join(' ').toStdString();
        EXPECT_EQ(reply->exitCode, 0);
        EXPECT_TRUE(reply->standardOutput.startsWith(
            QStringLiteral("Utilisation : tromblo [-h | --help | --version]\n")));
        EXPECT_TRUE(reply->standardOutput.contains(QStringLiteral("tromblo-historique.csv")));
        EXPECT_TRUE(reply->standardError.isEmpty());
    }
    const auto version = Reply({"--version"});
    ASSERT_TRUE(version.has_value());
    EXPECT_EQ(version->exitCode, 0);
    EXPECT_EQ(version->standardOutput, QStringLiteral("Tromblo 1.0\n"));
}

TEST(CommandLine, WhatItDoesNotKnowIsRefusedWithStatusTwoAndAFrenchMessage)
{
    struct Case
    {
        QStringList arguments;
        const char* message;
    };
    const Case cases[] = {
        {{"--frobnicate"}, "option inconnue « --frobnicate »"},
        {{"-x"}, "option inconnue « -x »"},
        {{"--frobnicate=1", "--help"}, "option inconnue « --frobnicate »"},
        {{"-v"}, "option inconnue « -v »"},
        {{"patient.ini"}, "argument inattendu « patient.ini »"},
        {{"--", "--help"}, "argument inattendu « --help »"},
        {{"-platform"}, "l'option « -platform » attend une valeur"},
        {{"--style"}, "l'option « --style » attend une valeur"},
        {{"--version=2"}, "l'option « --version » ne prend pas de valeur"},
        {{"-qwindowtitle", "-x=1", "--frobnicate"}, "option inconnue « --frobnicate »"},
    };
    for (const Case& c : cases) {
        const auto reply = Reply(c.arguments);
        ASSERT_TRUE(reply.has_value()) << c.message;
        EXPECT_EQ(reply->exitCode, 2) << c.message;
        EXPECT_TRUE(reply->standardOutput.isEmpty()) << c.message;
        EXPECT_EQ(reply->standardError,
                  QStringLiteral("tromblo : ") + QString::fromUtf8(c.message) +
                      QStringLiteral("\nSaisissez « tromblo --help » pour plus d'informations.\n"));
    }
}
