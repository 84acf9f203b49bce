#include "keptpatients.h"

#include "filewriting.h"
#include "inifile.h"
#include "patientname.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace {

const QString separator = QStringLiteral(" - ");
// Room enough for a name, far below the 255 bytes a file name can hold.
constexpr int longestNamePart = 60;

// The kept name of a file for this name part: "tromblo.ini" -> "tromblo - Marie.ini".
QString keptName(const QString& fileName, const QString& namePart)
{
    const QFileInfo info(fileName);
    return info.dir().filePath(info.completeBaseName() + separator + namePart + QLatin1Char('.') +
                               info.suffix());
}

bool exists(const QString& path)
{
    // A link is there even when it leads nowhere.
    return QFileInfo(path).exists() || QFileInfo(path).isSymLink();
}

// Renames without ever replacing a file that is there.
QString renameNoReplace(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    int done =
        ::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE);
    if (done != 0 && errno == EINVAL) {
        // A file system that cannot rename so: a new link, which is never made
        // over a file, then the old name goes.
        done = ::link(source.constData(), target.constData());
        if (done == 0 && ::unlink(source.constData()) != 0) {
            const int error = errno;
            ::unlink(target.constData());
            errno = error;
            done = -1;
        }
    }
    if (done != 0)
        return QStringLiteral("%1 ne peut pas être renommé en %2 (%3)")
            .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to),
                 QString::fromLocal8Bit(std::strerror(errno)));
    SyncFolderOf(to);
    return QString();
}

// Renames the pairs of names in turn; at the first failure, the ones done are
// undone, and the failure said.
QString renameAll(const QList<std::pair<QString, QString>>& renames)
{
    for (qsizetype i = 0; i < renames.size(); ++i) {
        if (!exists(renames[i].first))
            continue; // a patient without any result yet has no history
        const QString failure = renameNoReplace(renames[i].first, renames[i].second);
        if (failure.isEmpty())
            continue;
        for (qsizetype j = i - 1; j >= 0; --j) {
            if (exists(renames[j].second))
                renameNoReplace(renames[j].second, renames[j].first);
        }
        return failure;
    }
    return QString();
}

} // namespace

KeptPatients::KeptPatients(FollowUpFiles current) : m_current(std::move(current)) {}

QString KeptPatients::fileNamePart(const QString& patientName)
{
    QString part;
    for (const QChar c : patientName.simplified()) {
        // Control characters, the path separators, and what Windows and the
        // shared drives refuse in a name.
        const bool refused = c.category() == QChar::Other_Control ||
                             c.category() == QChar::Other_Format ||
                             QStringLiteral("/\\:*?\"<>|").contains(c);
        part += refused ? QLatin1Char('_') : c;
    }
    part.truncate(longestNamePart);
    // No hidden file, and no name that a system trims.
    while (part.startsWith(QLatin1Char('.')) || part.startsWith(QLatin1Char(' ')))
        part.remove(0, 1);
    while (part.endsWith(QLatin1Char('.')) || part.endsWith(QLatin1Char(' ')))
        part.chop(1);
    return part.isEmpty() ? QStringLiteral("sans nom") : part;
}

FollowUpFiles KeptPatients::keptNamesFor(const QString& name) const
{
    // A name is taken whatever its case: a shared drive does not tell "Marie"
    // from "marie".
    const auto taken = [](const QString& path) {
        const QFileInfo file(path);
        return exists(path) || file.dir()
                                   .entryList(QDir::AllEntries | QDir::Hidden | QDir::System)
                                   .contains(file.fileName(), Qt::CaseInsensitive);
    };
    const QString part = fileNamePart(name);
    for (int number = 1;; ++number) {
        const QString numbered = number == 1 ? part : part + QStringLiteral(" (%1)").arg(number);
        const FollowUpFiles kept{keptName(m_current.patientFile, numbered),
                                 keptName(m_current.historyFile, numbered)};
        if (!taken(kept.patientFile) && !taken(kept.historyFile))
            return kept;
    }
}

QList<KeptPatient> KeptPatients::list() const
{
    const QFileInfo patientFile(m_current.patientFile);
    const QString prefix = patientFile.completeBaseName() + separator;
    const QString suffix = QLatin1Char('.') + patientFile.suffix();
    QList<KeptPatient> kept;
    const QStringList names =
        patientFile.dir().entryList({prefix + QLatin1Char('*') + suffix}, QDir::Files, QDir::Name);
    for (const QString& fileName : names) {
        const QString part =
            fileName.mid(prefix.size(), fileName.size() - prefix.size() - suffix.size());
        const QString path = patientFile.dir().filePath(fileName);
        const QString name = TIniFile(path).ReadString(QStringLiteral("Enregistrement"),
                                                       QStringLiteral("Nom"), QString());
        kept.append({name, {path, keptName(m_current.historyFile, part)}});
    }
    return kept;
}

std::optional<KeptPatient> KeptPatients::find(const QString& name) const
{
    for (const KeptPatient& kept : list()) {
        if (SamePatientName(kept.name, name))
            return kept;
    }
    return std::nullopt;
}

QString KeptPatients::keepCurrent(const QString& name) const
{
    const FollowUpFiles kept = keptNamesFor(name);
    // The patient file last: cut short before it, the patient keeps his
    // follow-up and finds his history under his kept name.
    return renameAll(
        {{m_current.historyFile, kept.historyFile}, {m_current.patientFile, kept.patientFile}});
}

QString KeptPatients::bringBack(const KeptPatient& kept, const QString& currentName) const
{
    const FollowUpFiles aside = keptNamesFor(currentName);
    return renameAll({{m_current.historyFile, aside.historyFile},
                      {m_current.patientFile, aside.patientFile},
                      {kept.files.historyFile, m_current.historyFile},
                      {kept.files.patientFile, m_current.patientFile}});
}
