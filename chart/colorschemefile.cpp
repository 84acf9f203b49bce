#include "colorschemefile.h"

#include "inifile.h"
#include "programfiles.h"

#include <QFile>

#include <array>

ColorSchemeFile::ColorSchemeFile() : m_fileName(QStringLiteral("MERIDAN.INI")) {}

void ColorSchemeFile::setFileName(const QString& fileName)
{
    m_fileName = fileName;
}

QString ColorSchemeFile::filePath() const
{
    return ProgramFilePath(m_fileName);
}

void ColorSchemeFile::Refresh()
{
    const QString path = filePath();
    // A missing or unreadable file reads as empty, as the settings file does.
    QFile file(path);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (m_file && path == m_readPath && bytes == m_readBytes)
        return;
    m_file = std::make_shared<const TIniFile>(path);
    m_readPath = path;
    m_readBytes = bytes;
    m_kept.reset();
}

TColor ColorSchemeFile::SchemeColor(int scheme, int index) const
{
    if (index < FirstIndex || index > LastIndex)
        return ReadSchemeColor(scheme, index);
    if (scheme != m_keptScheme) {
        m_kept.reset();
        m_keptScheme = scheme;
    }
    const std::size_t slot = std::size_t(index - FirstIndex);
    if (!m_kept[slot]) {
        // A bad colour text throws here and is not kept, so it fails at every use.
        m_keptColors[slot] = ReadSchemeColor(scheme, index);
        m_kept[slot] = true;
    }
    return m_keptColors[slot];
}

void ColorSchemeFile::FixKeptSystemColors()
{
    for (TColor& color : m_keptColors)
        color = ColorToRGB(color);
}

TColor ColorSchemeFile::ReadSchemeColor(int scheme, int index) const
{
    const QString fallback = DefaultColorName(index);
    const QString text = m_file ? m_file->ReadString(QStringLiteral("Scheme%1").arg(scheme),
                                                     QString::number(index), fallback)
                                : fallback;
    return StringToColor(text);
}

QString ColorSchemeFile::DefaultColorName(int index)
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
