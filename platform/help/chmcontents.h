#pragma once

#include <QList>
#include <QString>

// One entry of a help file's table of contents: the title shown, the page it
// opens ("/folder/page.html", with its "#anchor" if any; empty for a heading
// that opens nothing) and the entries beneath it.
struct ChmContentsEntry
{
    QString name;
    QString page;
    QList<ChmContentsEntry> children;
};

// The entries of a table of contents, a sitemap page: each <OBJECT
// type="text/sitemap"> gives an entry by its "Name" and "Local" parameters, and
// each <UL> holds the entries beneath the one before it. The page comes from a
// file that may be damaged: tags left open or closed twice, entries without a
// name or a page, and pages outside the file are taken in their stride.
QList<ChmContentsEntry> ParseChmContents(const QString& sitemap);
