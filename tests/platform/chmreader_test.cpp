#include "chmarchive.h"
#include "chmreader.h"
#include "damagedhelp.h"
#include "test_names.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives no bytes instead of an error, so a test has to check that
    // its sound file can be read.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray builtHelpFile()
{
    return fileBytes(QStringLiteral(TROMBLO_HELP_FILE));
}

std::optional<std::vector<ChmObject>> read(const QByteArray& bytes)
{
    // The size goes along because the bytes are binary: a zero among them does not end them.
    return ReadChmObjects(reinterpret_cast<const unsigned char*>(bytes.constData()),
                          static_cast<std::size_t>(bytes.size()));
}

TEST(ChmReaderTest, ReadsThePagesPicturesAndContentsOfTheBuiltHelpFile)
{
    const std::optional<std::vector<ChmObject>> objects = read(builtHelpFile());
    ASSERT_TRUE(objects.has_value());
    const ChmArchive archive(*objects);

    EXPECT_EQ(archive.title(), QStringLiteral("Aide de Tromblo"));
    EXPECT_EQ(archive.homePage(), QStringLiteral("/index.html"));
    EXPECT_TRUE(archive.read(QStringLiteral("/conseils.html"))
                    ->contains("Pas de modification de la posologie actuelle"));
    // The first four bytes of the PNG signature. The hexadecimal escape ends before the P, which
    // is no hexadecimal digit.
    EXPECT_TRUE(archive.read(QStringLiteral("/images/graphique.png"))->startsWith("\x89PNG"));
    EXPECT_TRUE(archive.contents().contains(QStringLiteral("Saisir un résultat d'INR")));
}

// Each case damages the built help file; the reader must give nothing, in this
// process, without crashing, looping or handing back unfilled memory.
struct Damage
{
    const char* name;
    std::function<QByteArray(const QByteArray&)> apply;
};

void PrintTo(const Damage& damage, std::ostream* out)
{
    *out << damage.name;
}

class DamagedHelpFileRead : public ::testing::TestWithParam<Damage>
{
};

TEST_P(DamagedHelpFileRead, GivesNothing)
{
    const QByteArray sound = builtHelpFile();
    // Without this check a missing help file would give empty bytes, every damaged form of it
    // would be refused too, and the test would pass having proved nothing.
    ASSERT_TRUE(read(sound).has_value());

    EXPECT_FALSE(read(GetParam().apply(sound)).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedHelpFileRead,
    ::testing::Values(
        Damage{"Empty", [](const QByteArray&) { return QByteArray(); }},
        Damage{"HeaderOnly", [](const QByteArray& file) { return file.left(0x60); }},
        Damage{"ShortBy100", [](const QByteArray& file) { return file.chopped(100); }},
        Damage{"ShortBy300", [](const QByteArray& file) { return file.chopped(300); }},
        Damage{"ShortBy500", [](const QByteArray& file) { return file.chopped(500); }},
        Damage{"HalfOfIt", [](const QByteArray& file) { return file.left(file.size() / 2); }},
        Damage{"DirectoryGoingRound", LoopingHelpFile},
        Damage{"NoWindowsPerReset", NoWindowsPerResetHelpFile},
        Damage{"DirectoryDividingByZero",
               [](const QByteArray&) { return fileBytes(QStringLiteral(DAMAGED_HELP_FILE)); }}),
    ByCaseName());

TEST(ChmReaderTest, ReadsNoFileButARegularOne)
{
    // The device can be opened and read, and the folder exists, so existence alone must not be
    // enough. The help file at the end shows that the function does not simply refuse everything.
    EXPECT_FALSE(ReadChmFile("/dev/null").has_value());
    EXPECT_FALSE(ReadChmFile("/").has_value());
    EXPECT_TRUE(ReadChmFile(TROMBLO_HELP_FILE).has_value());
}

} // namespace
