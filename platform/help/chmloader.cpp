#include "chmloader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <cstring>

namespace {

const QString ReaderName = QStringLiteral("tromblo-chm-reader");

// The stream from the reader holds the whole help file, which it never exceeds.
constexpr qint64 MaxStreamSize = 80 * 1024 * 1024;
// The file's tables are checked before chmlib reads them, so the reader cannot
// loop on them; this only ends a reader held up by something else. The window
// keeps running meanwhile.
constexpr int TimeLimitMs = 5000;

// Beside the program first (the build folder, or a copy of it run from its own
// folder), else where the program was installed with it, found from the
// program's folder so that any prefix works.
QString readerProgram()
{
    const QDir folder(QCoreApplication::applicationDirPath());
    const QString beside = folder.absoluteFilePath(ReaderName);
    if (QFileInfo(beside).isExecutable())
        return beside;
    return QDir::cleanPath(
        folder.absoluteFilePath(QStringLiteral(TROMBLO_HELPER_DIR_FROM_PROGRAM "/") + ReaderName));
}

// The stream from the reader (chmreadermain.cpp): for each object, the length
// of its path, the path, the length of its bytes and the bytes, lengths as
// native 32-bit words.
bool takeString(const QByteArray& stream, qsizetype& at, std::string& text)
{
    quint32 length = 0;
    if (stream.size() - at < static_cast<qsizetype>(sizeof length))
        return false;
    std::memcpy(&length, stream.constData() + at, sizeof length);
    at += sizeof length;
    if (stream.size() - at < static_cast<qsizetype>(length))
        return false;
    text.assign(stream.constData() + at, length);
    at += length;
    return true;
}

std::optional<std::vector<ChmObject>> parseStream(const QByteArray& stream)
{
    std::vector<ChmObject> objects;
    for (qsizetype at = 0; at < stream.size();) {
        ChmObject object;
        if (!takeString(stream, at, object.path) || !takeString(stream, at, object.bytes))
            return std::nullopt;
        objects.push_back(std::move(object));
    }
    return objects;
}

} // namespace

ChmLoader::ChmLoader(QObject* parent) : QObject(parent), m_limit(new QTimer(this))
{
    m_limit->setSingleShot(true);
    connect(m_limit, &QTimer::timeout, this, [this] { finish(false); });
}

ChmLoader::~ChmLoader()
{
    stopReader();
}

void ChmLoader::start(const QString& filePath)
{
    stopReader();
    m_objects.reset();
    m_running = true;
    const QFileInfo file(filePath);
    if (!file.isFile()) {
        QTimer::singleShot(0, this, [this] { announce(); });
        return;
    }
    m_reader = new QProcess(this);
    m_reader->setProgram(readerProgram());
    m_reader->setArguments({file.absoluteFilePath()});
    m_reader->setStandardInputFile(QProcess::nullDevice());
    // What the reader says on its error output (a sanitizer's report, say)
    // goes where this program's goes.
    m_reader->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(m_reader, &QProcess::readyReadStandardOutput, this, &ChmLoader::receive);
    connect(m_reader, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
        finish(status == QProcess::NormalExit && code == 0);
    });
    // A reader that cannot start never finishes: the file could not be read.
    // Queued, since start() may tell it at once, and finished() never comes
    // from start().
    QProcess* reader = m_reader;
    connect(
        m_reader, &QProcess::errorOccurred, this,
        [this, reader](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart && m_reader == reader)
                finish(false);
        },
        Qt::QueuedConnection);
    m_limit->start(TimeLimitMs);
    m_reader->start();
}

// The reader's output is kept in the process object until it ends; one larger
// than any help file is not worth waiting for.
void ChmLoader::receive()
{
    if (m_reader && m_reader->bytesAvailable() > MaxStreamSize)
        finish(false);
}

// Ends the reader (killed unless it ended by itself) and keeps what it sent
// only when it read the whole file.
void ChmLoader::finish(bool received)
{
    if (!m_reader)
        return;
    const QByteArray stream = received ? m_reader->readAllStandardOutput() : QByteArray();
    stopReader();
    if (received)
        m_objects = parseStream(stream);
    announce();
}

void ChmLoader::announce()
{
    m_running = false;
    emit finished();
}

void ChmLoader::stopReader()
{
    m_limit->stop();
    if (!m_reader)
        return;
    QProcess* reader = m_reader;
    m_reader = nullptr;
    reader->disconnect(this);
    if (reader->state() != QProcess::NotRunning) {
        reader->kill();
        reader->waitForFinished();
    }
    reader->deleteLater();
}
