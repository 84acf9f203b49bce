#include "chmcontents.h"
#include "test_names.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// The tree in one line: "name <page> {children}", entries separated by " | ".
QString describe(const QList<ChmContentsEntry>& entries)
{
    // Calls itself for the children, so the braces nest as deep as the tree does. An entry without
    // children gets no braces, one without a page keeps its empty angle brackets, and an empty
    // list gives an empty string, which the NoSitemap case relies on.
    QStringList parts;
    for (const ChmContentsEntry& entry : entries) {
        // One arg() call replaces both markers in a single pass; with two chained calls, a name
        // holding a marker of its own would be filled in as well.
        QString part = QStringLiteral("%1 <%2>").arg(entry.name, entry.page);
        if (!entry.children.isEmpty())
            part += QStringLiteral(" {%1}").arg(describe(entry.children));
        parts.append(part);
    }
    return parts.join(QStringLiteral(" | "));
}

// Name and page go in unescaped, so neither may hold a double quote. The LI is left open, as HTML
// allows.
QString item(const QString& name, const QString& local)
{
    return QStringLiteral(R"(<LI><OBJECT type="text/sitemap"><param name="Name" value="%1">)"
                          R"(<param name="Local" value="%2"></OBJECT>)")
        .arg(name, local);
}

struct Sitemap
{
    // Ends up in the name of the test, so it must be unique in the suite and made of letters,
    // digits or underscores.
    const char* name;
    QString text;
    QString tree;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of Sitemap; without
// it a failure would dump the bytes of the struct.
void PrintTo(const Sitemap& sitemap, std::ostream* out)
{
    *out << sitemap.name;
}

class ContentsParsing : public ::testing::TestWithParam<Sitemap>
{
};

TEST_P(ContentsParsing, GivesTheEntriesInTheirTree)
{
    EXPECT_EQ(describe(ParseChmContents(GetParam().text)), GetParam().tree);
}

const QString A = item(QStringLiteral("Accueil"), QStringLiteral("index.html"));
const QString B = item(QStringLiteral("Saisie"), QStringLiteral("saisie.html"));
const QString C = item(QStringLiteral("Conseils"), QStringLiteral("pages/conseils.html"));

INSTANTIATE_TEST_SUITE_P(
    Sitemaps, ContentsParsing,
    ::testing::Values(
        Sitemap{"Flat",
                QStringLiteral(R"(<HTML><BODY><OBJECT type="text/site properties"></OBJECT><UL>)") +
                    A + B + QStringLiteral("</UL></BODY></HTML>"),
                QStringLiteral("Accueil </index.html> | Saisie </saisie.html>")},
        Sitemap{"Nested",
                QStringLiteral("<UL>") + A + QStringLiteral("<UL>") + B + QStringLiteral("<UL>") +
                    C + QStringLiteral("</UL></UL>") + A + QStringLiteral("</UL>"),
                QStringLiteral("Accueil </index.html> {Saisie </saisie.html> {Conseils "
                               "</pages/conseils.html>}} | Accueil </index.html>")},
        Sitemap{"LowerCaseAndSingleQuotes",
                QStringLiteral("<ul><li><object type='TEXT/SITEMAP'><PARAM NAME=name "
                               "VALUE='Été &amp; hiver'><param name=local value=a.htm#haut>"
                               "</object></ul>"),
                QStringLiteral("Été & hiver </a.htm#haut>")},
        Sitemap{"ListsLeftOpenOrClosedTwice",
                QStringLiteral("</UL></UL><UL>") + A + QStringLiteral("<UL>") + B,
                QStringLiteral("Accueil </index.html> {Saisie </saisie.html>}")},
        Sitemap{"ListBeforeAnyEntry", QStringLiteral("<UL><UL>") + A + QStringLiteral("</UL>") + B,
                QStringLiteral("Accueil </index.html> | Saisie </saisie.html>")},
        Sitemap{"PagesOutsideTheFile",
                item(QStringLiteral("Haut"), QStringLiteral("../../etc/passwd")) +
                    item(QStringLiteral("Toile"), QStringLiteral("http://example.org/a.html")) +
                    item(QStringLiteral("Disque"), QStringLiteral("file:///etc/passwd")) +
                    item(QStringLiteral("Autre"), QStringLiteral("Autre.chm::/b.html")),
                QStringLiteral("Haut <> | Toile <> | Disque <> | Autre </b.html>")},
        Sitemap{"EntriesWithoutNameOrPage",
                QStringLiteral(R"(<OBJECT type="text/sitemap"><param name="Local" value="x.html">)"
                               R"(</OBJECT><OBJECT type="text/sitemap"><param name="Name" )"
                               R"(value="Titre"></OBJECT><OBJECT type="text/sitemap"></OBJECT>)"),
                QStringLiteral("/x.html </x.html> | Titre <>")},
        Sitemap{"ObjectsOfOtherKindsAndComments",
                QStringLiteral(R"(<OBJECT type="text/site properties"><param name="Name" )"
                               R"(value="Non"></OBJECT><!-- )") +
                    B + QStringLiteral("-->") + A,
                QStringLiteral("Accueil </index.html>")},
        Sitemap{"CutShort", A + QStringLiteral(R"(<UL><OBJECT type="text/sitemap"><param name="N)"),
                QStringLiteral("Accueil </index.html>")},
        Sitemap{"NoSitemap", QStringLiteral("<p>Aide</p>"), QString()},
        Sitemap{"DeepNestingIsFlattened",
                QStringLiteral("<UL>") + A + QStringLiteral("<UL>").repeated(100) + B +
                    QStringLiteral("</UL>").repeated(100) + C,
                QStringLiteral("Accueil </index.html> {Saisie </saisie.html>} | Conseils "
                               "</pages/conseils.html>")}),
    ByCaseName());

} // namespace
