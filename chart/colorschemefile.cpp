#include "colorschemefile.h"

#include "contrast.h"
#include "descriptor.h"
#include "inifile.h"
#include "programfiles.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cerrno>
#include <initializer_list>

#include <fcntl.h>
#include <unistd.h>

namespace {

int openForReading(const QString& path)
{
    // A pipe or a device would block: it then reads as empty.
    return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
}

// The whole content of an open file; empty when it cannot be read (a folder).
// A read shorter than asked ends a regular file, so a file no larger than
// expected takes one read.
QByteArray readWhole(int fd, qsizetype expectedSize)
{
    QByteArray bytes(std::max<qsizetype>(expectedSize + 1, 4096), Qt::Uninitialized);
    qsizetype got = 0;
    while (true) {
        const ssize_t part = ::read(fd, bytes.data() + got, std::size_t(bytes.size() - got));
        if (part < 0 && errno == EINTR)
            continue;
        if (part < 0)
            return QByteArray();
        got += part;
        if (got < bytes.size())
            break;
        break;
    }
    bytes.truncate(got);
    return bytes;
}

} // namespace

ColorSchemeFile::ColorSchemeFile() : m_fileName(QStringLiteral("MERIDAN.INI")) {}

void ColorSchemeFile::setFileName(const QString& fileName)
{
    m_fileName = fileName;
    m_places.reset();
}

QString ColorSchemeFile::filePath() const
{
    return ProgramFilePath(m_fileName);
}

void ColorSchemeFile::refresh()
{
    // The file is looked for where filePath() finds it, each place tried by
    // opening it rather than asking first whether it is there: this runs at
    // every drawing. A missing or unreadable file reads as empty, as the
    // settings file does.
    if (!m_places)
        m_places = ProgramFilePlacesOf(m_fileName);
    const ProgramFilePlaces& places = *m_places;
    QString path = places.beside;
    QByteArray bytes;
    for (const QString& place : {places.beside, places.installed}) {
        const Descriptor file(openForReading(place));
        const bool absent =
            !file.isOpen() && (errno == ENOENT || errno == ENOTDIR || !QFileInfo::exists(place));
        if (absent)
            continue;
        path = place;
        if (file.isOpen())
            bytes = readWhole(file.get(), m_readBytes.size());
        break;
    }
    if (m_file && path == m_readPath && bytes == m_readBytes)
        return;
    m_file = std::make_shared<const TIniFile>(path);
    m_readPath = path;
    m_readBytes = bytes;
    m_kept.reset();
}

TColor ColorSchemeFile::schemeColor(int scheme, int index) const
{
    if (index < firstIndex || index > lastIndex)
        return readSchemeColor(scheme, index);
    if (scheme != m_keptScheme) {
        m_kept.reset();
        m_keptScheme = scheme;
    }
    const std::size_t slot = std::size_t(index - firstIndex);
    if (!m_kept[slot]) {
        // A bad colour text throws here and is not kept, so it fails at every use.
        TColor color = readSchemeColor(scheme, index);
        if (m_minimumContrast > 0 && index >= 0) {
            const QColor background = ToQColor(schemeColor(scheme, -1));
            color = FromQColor(WithContrast(ToQColor(color), background, m_minimumContrast));
        }
        m_keptColors[slot] = color;
        m_kept[slot] = true;
    }
    return m_keptColors[slot];
}

void ColorSchemeFile::setMinimumContrast(double ratio)
{
    if (ratio == m_minimumContrast)
        return;
    m_minimumContrast = ratio;
    m_kept.reset();
}

void ColorSchemeFile::fixKeptSystemColors()
{
    for (TColor& color : m_keptColors)
        color = ColorToRGB(color);
}

TColor ColorSchemeFile::readSchemeColor(int scheme, int index) const
{
    const QString fallback = defaultColorName(index);
    const QString text = m_file ? m_file->ReadString(QStringLiteral("Scheme%1").arg(scheme),
                                                     QString::number(index), fallback)
                                : fallback;
    return StringToColor(text);
}

QString ColorSchemeFile::defaultColorName(int index)
{
    static const std::array<const char*, 13> names{
        "clWhite",  "clWhite", "clBlack",  "clLime", "clBlue",  "clRed", "clGreen",
        "clMaroon", "clOlive", "clSilver", "clTeal", "clBlack", "clAqua"};
    if (index < -2)
        return QString();
    if (index > 10)
        return QStringLiteral("$00888888");
    return QString::fromLatin1(names[std::size_t(index + 2)]);
}
