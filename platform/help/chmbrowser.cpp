#include "chmbrowser.h"

#include "chmarchive.h"

#include <QImage>

namespace {

// Pages of the open help file are addressed as chm:/folder/page.html, so that
// links between pages resolve like ordinary relative URLs.
const QString HelpScheme = QStringLiteral("chm");

QString messagePage(const QString& sentence)
{
    return QStringLiteral("<p>%1</p>").arg(sentence.toHtmlEscaped());
}

} // namespace

ChmBrowser::ChmBrowser(QWidget* parent) : QTextBrowser(parent)
{
    setOpenExternalLinks(false);
}

void ChmBrowser::setArchive(std::shared_ptr<const ChmArchive> archive)
{
    m_archive = std::move(archive);
}

QUrl ChmBrowser::pageUrl(const QString& page)
{
    const qsizetype anchor = page.indexOf(QLatin1Char('#'));
    QUrl url;
    url.setScheme(HelpScheme);
    url.setPath(page.left(anchor));
    if (anchor >= 0)
        url.setFragment(page.mid(anchor + 1));
    return url;
}

QUrl ChmBrowser::resolved(const QUrl& name) const
{
    return name.isRelative() ? source().resolved(name) : name;
}

QString ChmBrowser::objectPath(const QUrl& name) const
{
    const QUrl url = resolved(name);
    if (url.scheme() != HelpScheme)
        return {};
    return ChmObjectPath(url.path(QUrl::FullyDecoded));
}

QVariant ChmBrowser::loadResource(int type, const QUrl& name)
{
    const QString path = objectPath(name);
    const std::optional<QByteArray> bytes =
        m_archive && !path.isEmpty() ? m_archive->read(path) : std::nullopt;
    switch (type) {
    case QTextDocument::HtmlResource:
        if (!bytes)
            return messagePage(QStringLiteral("La page %1 est introuvable dans le fichier d'aide.")
                                   .arg(resolved(name).path()));
        return ChmDecodePage(*bytes);
    case QTextDocument::ImageResource: {
        // Qt loads a picture it is handed empty from disk by its name, so a
        // picture the file lacks is one transparent pixel.
        QImage image;
        if (bytes)
            image.loadFromData(*bytes);
        if (image.isNull()) {
            image = QImage(1, 1, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
        }
        return image;
    }
    default:
        return bytes.value_or(QByteArray());
    }
}

void ChmBrowser::doSetSource(const QUrl& name, QTextDocument::ResourceType type)
{
    if (objectPath(name).isEmpty())
        return;
    QTextBrowser::doSetSource(name, type);
}
