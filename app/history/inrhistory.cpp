#include "inrhistory.h"

#include "descriptor.h"
#include "filereading.h"
#include "filewriting.h"
#include "patientfilelocation.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <utility>

namespace {

const QString historyFileName = QStringLiteral("tromblo-historique.csv");

QString quotedField(const QString& text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString csvField(const QString& text)
{
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    return quotedField(text);
}

// A result is one line of the file: the reader takes no line end inside quotes
// for a field's, so that a line cut inside quotes never takes the next along.
QString onOneLine(QString text)
{
    return text.replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
}

bool lockFile(int fd)
{
    int locked;
    do
        locked = ::flock(fd, LOCK_EX);
    while (locked != 0 && errno == EINTR);
    return locked == 0;
}

bool endsWithLineEnd(int fd, off_t size)
{
    char last = 0;
    return ::pread(fd, &last, 1, size - 1) == 1 && last == '\n';
}

// Whether one of the last lines of the file is this one (given with its end).
// A line written by a run killed before it could say so is at the end: the
// lock of the patient file lets no other copy append meanwhile.
bool holdsLine(int fd, off_t size, const QByteArray& wanted)
{
    constexpr off_t searched = 1 << 20;
    const off_t from = size > searched ? size - searched : 0;
    QByteArray tail(qsizetype(size - from), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < tail.size()) {
        const ssize_t read =
            ::pread(fd, tail.data() + done, size_t(tail.size() - done), from + off_t(done));
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            break;
        done += read;
    }
    tail.truncate(done);
    return (from == 0 && tail.startsWith(wanted)) || tail.contains('\n' + wanted);
}

// One write, so that the line is never split around another copy's; a write
// cut short (a full disk) counts as failed.
bool writeWhole(int fd, const QByteArray& bytes)
{
    ssize_t written;
    do
        written = ::write(fd, bytes.constData(), size_t(bytes.size()));
    while (written < 0 && errno == EINTR);
    return written == bytes.size();
}

} // namespace

InrHistory::InrHistory(QString fileName) : m_fileName(std::move(fileName)) {}

InrHistory InrHistory::besidePatientFile(const QString& patientFilePath)
{
    const QString fileName =
        PatientCompanionLocation(patientFilePath, historyFileName,
                                 QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    return InrHistory(fileName);
}

const QStringList& InrHistory::columnNames()
{
    static const QStringList names = {QStringLiteral("Date du prélèvement"),
                                      QStringLiteral("INR"),
                                      QStringLiteral("Conseil"),
                                      QStringLiteral("Modification de la posologie"),
                                      QStringLiteral("Cible"),
                                      QStringLiteral("Prochain contrôle")};
    return names;
}

QByteArray InrHistory::headerLine()
{
    return line(columnNames() + QStringList{QStringLiteral("Patient")});
}

QByteArray InrHistory::resultLine(const InrResult& result)
{
    QStringList fields;
    for (const QString* field : {&result.sampleDate, &result.inr, &result.advice,
                                 &result.doseChange, &result.target, &result.nextTestDate})
        fields << csvField(onOneLine(*field));
    fields << quotedField(onOneLine(result.patientName));
    return fields.join(QLatin1Char(';')).toUtf8() + '\n';
}

QByteArray InrHistory::line(const QStringList& fields)
{
    QStringList quoted;
    for (const QString& field : fields)
        quoted << csvField(field);
    return quoted.join(QLatin1Char(';')).toUtf8() + '\n';
}

bool InrHistory::append(const InrResult& result, const QList<InrResult>& earlierResults) const
{
    return appendLocked(resultLine(result), earlierResults, false);
}

bool InrHistory::appendUnlessHeld(const QByteArray& resultLine) const
{
    return appendLocked(resultLine, {}, true);
}

bool InrHistory::appendLocked(const QByteArray& added, const QList<InrResult>& earlierResults,
                              bool unlessHeld) const
{
    // The folder of the user's data is made by the first result it takes,
    // not by a reading.
    QDir().mkpath(QFileInfo(m_fileName).absolutePath());
    // Made readable by the user alone, never through a link another account
    // planted, never a FIFO (filereading.h).
    OpenRefusal refusal = OpenRefusal::None;
    Descriptor file(OpenRegularFile(m_fileName, O_RDWR | O_APPEND | O_CREAT, refusal));
    if (!file.isOpen() || !lockFile(file.get()))
        return false;
    struct stat old
    {
    };
    if (::fstat(file.get(), &old) != 0)
        return false;

    if (unlessHeld && holdsLine(file.get(), old.st_size, added))
        return true;
    QByteArray bytes;
    const bool starting = old.st_size == 0;
    if (starting) {
        bytes = headerLine();
        for (const InrResult& earlier : earlierResults)
            bytes += resultLine(earlier);
    } else if (!endsWithLineEnd(file.get(), old.st_size)) {
        bytes = "\n";
    }
    bytes += added;

    if (!writeWhole(file.get(), bytes) || ::fsync(file.get()) != 0) {
        // What was written of it would glue the next line to a broken one.
        [[maybe_unused]] const int ignored = ::ftruncate(file.get(), old.st_size);
        return false;
    }
    if (starting)
        SyncFolderOf(m_fileName);
    return true;
}

EHistoryError::EHistoryError(const QString& fileName)
    : Exception(QStringLiteral("Impossible d'ajouter le résultat à l'historique %1 : il est "
                               "gardé dans le fichier du patient et sera ajouté à l'historique "
                               "au prochain enregistrement")
                    .arg(QDir::toNativeSeparators(fileName)))
{
}
