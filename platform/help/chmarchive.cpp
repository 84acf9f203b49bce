#include "chmarchive.h"

#include "windows1252.h"

#include <QStringDecoder>

// Turns the path of a URL into the name of an object in the help file:
// "/folder/page.html". Returns an empty string for a path that climbs above the
// top of the file, so that a link can never name something outside it.
QString ChmObjectPath(const QString& urlPath)
{
    QStringList kept;
    const QStringList parts = QString(urlPath)
                                  .replace(QLatin1Char('\\'), QLatin1Char('/'))
                                  .split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            if (kept.isEmpty())
                return {};
            kept.removeLast();
            continue;
        }
        if (part.contains(QChar::Null))
            return {};
        kept.append(part);
    }
    if (kept.isEmpty())
        return {};
    return QLatin1Char('/') + kept.join(QLatin1Char('/'));
}

bool ChmIsPage(const QString& path)
{
    return path.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive) ||
           path.endsWith(QLatin1String(".html"), Qt::CaseInsensitive);
}

QString ChmDecodePage(const QByteArray& bytes)
{
    QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
    if (decoder.isValid()) {
        QString text = decoder.decode(bytes);
        if (!decoder.hasError())
            return text;
    }
    return FromWindows1252(bytes);
}

ChmArchive::ChmArchive(const std::vector<ChmObject>& objects)
{
    for (const ChmObject& object : objects) {
        const QString path = ChmObjectPath(QString::fromUtf8(object.path));
        if (!path.isEmpty())
            m_objects.insert(path.toCaseFolded(),
                             QByteArray(object.bytes.data(), qsizetype(object.bytes.size())));
    }
    readSystemFile();
    if (m_contentsPath.isEmpty() || !read(m_contentsPath)) {
        m_contentsPath.clear();
        for (auto it = m_objects.cbegin(); it != m_objects.cend(); ++it) {
            if (it.key().endsWith(QLatin1String(".hhc"))) {
                m_contentsPath = it.key();
                break;
            }
        }
    }
}

QString ChmArchive::contents() const
{
    const std::optional<QByteArray> sitemap = read(m_contentsPath);
    return sitemap ? ChmDecodePage(*sitemap) : QString();
}

std::optional<QByteArray> ChmArchive::read(const QString& path) const
{
    const auto found = m_objects.constFind(path.toCaseFolded());
    if (path.isEmpty() || found == m_objects.cend())
        return std::nullopt;
    return *found;
}

QString ChmArchive::homePage() const
{
    for (const QString& candidate :
         {m_defaultTopic, QStringLiteral("/index.html"), QStringLiteral("/index.htm")}) {
        if (read(candidate))
            return candidate;
    }
    for (auto it = m_objects.cbegin(); it != m_objects.cend(); ++it) {
        if (ChmIsPage(it.key()))
            return it.key();
    }
    return {};
}

// #SYSTEM: a 32-bit version, then records of a 16-bit code, a 16-bit length and
// that many bytes. Code 0 is the table of contents, code 2 the default topic,
// code 3 the title, all zero-terminated, the names relative to the top of the
// file.
void ChmArchive::readSystemFile()
{
    const std::optional<QByteArray> system = read(QStringLiteral("/#SYSTEM"));
    if (!system)
        return;
    const QByteArray& bytes = *system;
    auto word = [&bytes](qsizetype at) {
        return static_cast<quint16>(static_cast<quint8>(bytes[at]) |
                                    static_cast<quint8>(bytes[at + 1]) << 8);
    };
    for (qsizetype at = 4; at + 4 <= bytes.size();) {
        const quint16 code = word(at);
        const qsizetype length = word(at + 2);
        const qsizetype start = at + 4;
        if (start + length > bytes.size())
            break;
        QByteArray text = bytes.mid(start, length);
        text.truncate(text.indexOf('\0') < 0 ? text.size() : text.indexOf('\0'));
        if (code == 0)
            m_contentsPath = ChmObjectPath(QString::fromUtf8(text));
        else if (code == 2)
            m_defaultTopic = ChmObjectPath(QString::fromUtf8(text));
        else if (code == 3)
            m_title = decodeText(text);
        at = start + length;
    }
}

// Titles are in the code page of the file's language, nearly always Windows-1252
// for French; a compiler fed UTF-8 passes it through.
QString ChmArchive::decodeText(const QByteArray& text)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString decoded = utf8.decode(text);
    if (!utf8.hasError())
        return decoded;
    return FromWindows1252(text);
}
