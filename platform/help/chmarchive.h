#pragma once

#include "chmreader.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <optional>
#include <vector>

// The pages, pictures, title, default topic and table of contents of one
// compiled help file (.chm), from the objects its reader found; an archive
// made of nothing holds nothing.
class ChmArchive
{
public:
    ChmArchive() = default;
    explicit ChmArchive(const std::vector<ChmObject>& objects);

    // The object's bytes, or nothing when the file does not hold it. Names are
    // not case-sensitive in help files.
    std::optional<QByteArray> read(const QString& path) const;

    QString title() const { return m_title; }

    // The page the file opens on: the default topic it names, else its index
    // page, else its first page; empty when it holds no page at all.
    QString homePage() const;

    // The table of contents (a sitemap page) that the file names, else the
    // first one it holds; empty when it has none.
    QString contents() const;

private:
    void readSystemFile();
    static QString decodeText(const QByteArray& text);

    QMap<QString, QByteArray> m_objects;
    QString m_title;
    QString m_defaultTopic;
    QString m_contentsPath;
};

// The name of an object in a help file ("/folder/page.html") for the path of a
// link. Empty for a path that climbs above the top of the file, so that a link
// can never name something outside it.
QString ChmObjectPath(const QString& urlPath);

bool ChmIsPage(const QString& path);

// The text of a page of the file: in the character set it declares, else in
// Windows-1252, which older help files use without saying so.
QString ChmDecodePage(const QByteArray& bytes);
