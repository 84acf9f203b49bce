#include "desktopmotion.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

namespace {

// The desktop's settings of a user of the test's own: GNOME's kept in a key
// file rather than in dconf, KDE's in kdeglobals, both under a configuration
// folder that the test makes.
class DesktopMotion : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        keep("XDG_CONFIG_HOME", home.path());
        keep("GSETTINGS_BACKEND", QStringLiteral("keyfile"));
    }
    void TearDown() override
    {
        for (const auto& [name, value] : kept) {
            if (value)
                qputenv(name, *value);
            else
                qunsetenv(name);
        }
    }

    void keep(const char* name, const QString& value)
    {
        kept.emplace_back(name, qEnvironmentVariableIsSet(name)
                                    ? std::optional<QByteArray>(qgetenv(name))
                                    : std::nullopt);
        qputenv(name, value.toUtf8());
    }

    void write(const QString& path, const QByteArray& text)
    {
        QDir().mkpath(QFileInfo(home.filePath(path)).path());
        QFile file(home.filePath(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    static bool gnomeSchemaInstalled()
    {
        QProcess list;
        list.start(QStringLiteral("gsettings"),
                   {QStringLiteral("list-keys"), QStringLiteral("org.gnome.desktop.interface")});
        return list.waitForFinished() && list.exitCode() == 0 &&
               list.readAllStandardOutput().contains("enable-animations");
    }

    // The answer, once the event loop has brought it.
    static bool askedForReducedMotion()
    {
        std::optional<bool> answer;
        QObject context;
        AskDesktopForReducedMotion(&context, [&answer](bool asks) { answer = asks; });
        EXPECT_FALSE(answer) << "the answer waits for the event loop";
        const QDeadlineTimer deadline(10000);
        while (!answer && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        EXPECT_TRUE(answer) << "no answer came";
        return answer.value_or(false);
    }

    QTemporaryDir home;
    std::vector<std::pair<const char*, std::optional<QByteArray>>> kept;
};

TEST_F(DesktopMotion, NoSettingIsNoRequest)
{
    EXPECT_FALSE(askedForReducedMotion());
}

TEST_F(DesktopMotion, GnomesAnimationsTurnedOffAskForIt)
{
    if (!gnomeSchemaInstalled())
        GTEST_SKIP() << "no gsettings or no GNOME schema here";
    write(QStringLiteral("glib-2.0/settings/keyfile"),
          "[org/gnome/desktop/interface]\nenable-animations=true\n");
    EXPECT_FALSE(askedForReducedMotion());
    write(QStringLiteral("glib-2.0/settings/keyfile"),
          "[org/gnome/desktop/interface]\nenable-animations=false\n");
    EXPECT_TRUE(askedForReducedMotion());
}

TEST_F(DesktopMotion, KdesAnimationSpeedOfZeroAsksForIt)
{
    const std::pair<const char*, bool> cases[] = {
        {"[KDE]\nAnimationDurationFactor=0\n", true},
        {"[KDE]\nAnimationDurationFactor=0.5\n", false},
        {"[KDE]\nAnimationDurationFactor=\n", false},
        {"[General]\nAnimationDurationFactor=0\n", false},
    };
    for (const auto& [text, asks] : cases) {
        write(QStringLiteral("kdeglobals"), text);
        EXPECT_EQ(askedForReducedMotion(), asks) << text;
    }
}

// A window closed before gsettings has answered hears nothing, even though
// the command is stopped then.
TEST_F(DesktopMotion, AContextGoneBeforeTheAnswerIsNotAnswered)
{
    bool answered = false;
    {
        QObject context;
        AskDesktopForReducedMotion(&context, [&answered](bool) { answered = true; });
    }
    const QDeadlineTimer deadline(1500);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_FALSE(answered);
}

} // namespace
