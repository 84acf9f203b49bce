#pragma once

#include <QTextBrowser>

#include <memory>

class ChmArchive;

// A text browser whose pages, pictures and style sheets come from one help
// file and from nowhere else: what the file does not hold shows as a missing
// page or an empty picture, and links that leave the file open nothing. Qt
// would otherwise read such resources from disk by itself, relative to the
// current folder or by absolute path.
class ChmBrowser : public QTextBrowser
{
public:
    explicit ChmBrowser(QWidget* parent);

    void setArchive(std::shared_ptr<const ChmArchive> archive);

    // The address of a page of the file ("/folder/page.html#anchor").
    static QUrl pageUrl(const QString& page);

    QVariant loadResource(int type, const QUrl& name) override;

protected:
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;

private:
    QUrl resolved(const QUrl& name) const;
    // The object of the file that `name` names; empty for anything outside it.
    QString objectPath(const QUrl& name) const;

    std::shared_ptr<const ChmArchive> m_archive;
};
