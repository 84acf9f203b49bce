#include "chmcontents.h"

#include "chmarchive.h"

#include <QRegularExpression>
#include <QUrl>

#include <optional>

namespace {

// Nesting deeper than this is flattened into the deepest level kept.
constexpr int MaxDepth = 16;

// Entities a compiler writes in attribute values.
QString decodeEntities(const QString& value)
{
    static const QRegularExpression entity(
        QStringLiteral("&(#[0-9]{1,7}|#[xX][0-9a-fA-F]{1,6}|amp|lt|gt|quot|apos|nbsp);"));
    QString decoded;
    qsizetype last = 0;
    for (auto it = entity.globalMatch(value); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        decoded += QStringView(value).mid(last, match.capturedStart() - last);
        const QString name = match.captured(1);
        char32_t code = 0;
        if (name.startsWith(QLatin1String("#x"), Qt::CaseInsensitive))
            code = name.mid(2).toUInt(nullptr, 16);
        else if (name.startsWith(QLatin1Char('#')))
            code = name.mid(1).toUInt();
        else
            code = name == QLatin1String("amp")    ? U'&'
                   : name == QLatin1String("lt")   ? U'<'
                   : name == QLatin1String("gt")   ? U'>'
                   : name == QLatin1String("quot") ? U'"'
                   : name == QLatin1String("apos") ? U'\''
                                                   : U'\u00a0';
        if (code != 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF))
            decoded += QString::fromUcs4(&code, 1);
        last = match.capturedEnd();
    }
    decoded += QStringView(value).mid(last);
    return decoded;
}

QString attribute(const QString& attributes, const QString& name)
{
    static const QRegularExpression pair(
        QStringLiteral(R"re(([A-Za-z_:-]+)\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s"'>]+)))re"));
    for (auto it = pair.globalMatch(attributes); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.captured(1).compare(name, Qt::CaseInsensitive) == 0) {
            for (int group = 2; group <= 4; ++group) {
                if (match.capturedStart(group) >= 0)
                    return decodeEntities(match.captured(group)).trimmed();
            }
        }
    }
    return {};
}

// The page of a "Local" value: a path from the top of the file, possibly
// given as "file.chm::/page.html"; nothing for a page outside the file.
QString pageOf(const QString& local)
{
    QString inFile = local;
    const qsizetype separator = inFile.indexOf(QLatin1String("::"));
    if (separator >= 0)
        inFile = inFile.mid(separator + 2);
    const QUrl url(inFile);
    if (inFile.isEmpty() || !url.isValid() || !url.scheme().isEmpty() || !url.host().isEmpty())
        return {};
    const QString path = ChmObjectPath(url.path(QUrl::FullyDecoded));
    if (path.isEmpty())
        return {};
    return url.hasFragment() ? path + QLatin1Char('#') + url.fragment(QUrl::FullyDecoded) : path;
}

} // namespace

QList<ChmContentsEntry> ParseChmContents(const QString& sitemap)
{
    static const QRegularExpression comment(QStringLiteral("<!--.*?(-->|$)"),
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tag(QStringLiteral(R"(<\s*(/?)\s*([A-Za-z]+)([^>]*)>)"));
    const QString text = QString(sitemap).remove(comment);

    QList<ChmContentsEntry> top;
    // The lists being filled, the innermost last; each but the first belongs to
    // the last entry of the list before it, which nothing appends to meanwhile.
    QList<QList<ChmContentsEntry>*> levels{&top};
    // For each open <UL>, whether it opened a list of its own: the outermost
    // one holds the top entries, and one before any entry has none to belong to.
    QList<bool> opened;
    int ignored = 0;
    std::optional<ChmContentsEntry> entry;
    for (auto it = tag.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const bool closing = !match.captured(1).isEmpty();
        const QString name = match.captured(2).toLower();
        const QString attributes = match.captured(3);
        if (name == QLatin1String("ul") && !closing) {
            if (opened.size() >= MaxDepth) {
                ++ignored;
                continue;
            }
            const bool own = !opened.isEmpty() && !levels.last()->isEmpty();
            if (own)
                levels.append(&levels.last()->last().children);
            opened.append(own);
        } else if (name == QLatin1String("ul")) {
            if (ignored > 0)
                --ignored;
            else if (!opened.isEmpty() && opened.takeLast())
                levels.removeLast();
        } else if (name == QLatin1String("object") && !closing) {
            if (attribute(attributes, QStringLiteral("type"))
                    .compare(QLatin1String("text/sitemap"), Qt::CaseInsensitive) == 0)
                entry.emplace();
        } else if (name == QLatin1String("param") && entry) {
            const QString param = attribute(attributes, QStringLiteral("name"));
            const QString value = attribute(attributes, QStringLiteral("value"));
            if (param.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0 &&
                entry->name.isEmpty())
                entry->name = value;
            else if (param.compare(QLatin1String("Local"), Qt::CaseInsensitive) == 0 &&
                     entry->page.isEmpty())
                entry->page = pageOf(value);
        } else if (name == QLatin1String("object") && entry) {
            if (entry->name.isEmpty())
                entry->name = entry->page;
            if (!entry->name.isEmpty())
                levels.last()->append(*entry);
            entry.reset();
        }
    }
    return top;
}
