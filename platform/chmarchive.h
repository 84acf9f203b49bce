#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include <optional>

// The pages, pictures, title and default topic of one compiled help file (.chm).
// The file is read whole when the object is made; a file that is missing or
// damaged gives an archive that holds nothing.
class ChmArchive
{
public:
    explicit ChmArchive(const QString& filePath);

    // The object's bytes, or nothing when the file does not hold it. Names are
    // not case-sensitive in help files.
    std::optional<QByteArray> read(const QString& path) const;

    QString title() const { return title_; }

    // The page the file opens on: the default topic it names, else its index
    // page, else its first page; empty when it holds no page at all.
    QString homePage() const;

private:
    void readSystemFile();
    static QString decodeText(const QByteArray& text);

    QMap<QString, QByteArray> objects_;
    QString title_;
    QString defaultTopic_;
};

// The name of an object in a help file ("/folder/page.html") for the path of a
// link. Empty for a path that climbs above the top of the file, so that a link
// can never name something outside it.
QString ChmObjectPath(const QString& urlPath);

bool ChmIsPage(const QString& path);
