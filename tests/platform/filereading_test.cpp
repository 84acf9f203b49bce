#include "filereading.h"

#include "child_process.h"
#include "descriptor.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class FileReading : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }
    void write(const char* name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

TEST_F(FileReading, AFileUpToTheBoundIsReadWholeAndOneByteMoreIsRefused)
{
    constexpr qint64 bound = 1024 * 1024;
    write("t", QByteArray(bound, 'x'));
    const FileContents read = ReadRegularFile(path("t"), bound);
    EXPECT_EQ(read.status, FileContents::Status::Read);
    EXPECT_EQ(read.bytes, QByteArray(bound, 'x'));

    write("t", QByteArray(bound + 1, 'x'));
    const FileContents refused = ReadRegularFile(path("t"), bound);
    EXPECT_EQ(refused.status, FileContents::Status::Refused);
    EXPECT_TRUE(refused.bytes.isEmpty());
    EXPECT_EQ(refused.reason,
              QStringLiteral("Le fichier %1 est trop grand pour être lu (plus de 1 Mio).")
                  .arg(path("t")));
}

TEST_F(FileReading, AMissingFileAndALinkOfTheUsersOwnAreToldApart)
{
    EXPECT_EQ(ReadRegularFile(path("absent"), 100).status, FileContents::Status::Missing);
    write("t", "contents");
    ASSERT_TRUE(QFile::link(path("t"), path("link")));
    const FileContents read = ReadRegularFile(path("link"), 100);
    EXPECT_EQ(read.status, FileContents::Status::Read);
    EXPECT_EQ(read.bytes, QByteArray("contents"));
}

// A FIFO with no writer: a blocking open would wait for ever, so the open
// runs in a child with a time limit.
TEST_F(FileReading, AFifoIsRefusedAtOnceForReadingAndForAppending)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
    EXPECT_EQ(RunInChild([&] {
                  const FileContents read = ReadRegularFile(path("fifo"), 100);
                  OpenRefusal refusal = OpenRefusal::None;
                  const Descriptor file(
                      OpenRegularFile(path("fifo"), O_RDWR | O_APPEND | O_CREAT, refusal));
                  return read.status == FileContents::Status::Refused && !file.isOpen() &&
                         refusal == OpenRefusal::NotRegular;
              }),
              "true");
}

TEST_F(FileReading, AFileMadeByTheOpenIsTheUsersAloneAndOneThatIsThereKeepsItsMode)
{
    const mode_t previous = ::umask(0);
    bool created = false;
    OpenRefusal refusal = OpenRefusal::None;
    {
        const Descriptor file(OpenRegularFile(path("new"), O_RDWR | O_CREAT, refusal, &created));
        EXPECT_TRUE(file.isOpen());
    }
    EXPECT_TRUE(created);
    struct stat status
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(path("new")).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, mode_t(0600));

    ASSERT_EQ(::chmod(QFile::encodeName(path("new")).constData(), 0644), 0);
    {
        const Descriptor file(OpenRegularFile(path("new"), O_RDWR | O_CREAT, refusal, &created));
        EXPECT_TRUE(file.isOpen());
    }
    EXPECT_FALSE(created);
    ASSERT_EQ(::stat(QFile::encodeName(path("new")).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, mode_t(0644));
    ::umask(previous);
}

} // namespace
