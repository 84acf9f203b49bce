#include "htmlhelp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

const QString HelpFile = QStringLiteral(TROMBLO_HELP_FILE);

QString fixture(const char* name)
{
    return QStringLiteral(HELP_FIXTURES "/") + QLatin1String(name);
}

QTextBrowser* browserOf(QWidget* viewer)
{
    return viewer ? viewer->findChild<QTextBrowser*>() : nullptr;
}

QWidget* display(const QString& file)
{
    return HtmlHelp(nullptr, file, HH_DISPLAY_TOPIC, 0);
}

QImage loadImage(QTextBrowser* browser, const QString& name)
{
    return qvariant_cast<QImage>(browser->loadResource(QTextDocument::ImageResource, QUrl(name)));
}

// Moves the page to the first character whose format `matches`, so that the
// user can see it, and returns the cursor there (null when there is none).
QTextCursor scrollTo(QTextBrowser* browser,
                     const std::function<bool(const QTextCharFormat&)>& matches)
{
    QTextDocument* document = browser->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!matches(fragment.charFormat()))
                continue;
            QTextCursor cursor(document);
            cursor.setPosition(fragment.position() + fragment.length() / 2);
            browser->setTextCursor(cursor);
            browser->ensureCursorVisible();
            return cursor;
        }
    }
    return {};
}

// Clicks the link to `href` where the page shows it, as the user would.
void clickLink(QTextBrowser* browser, const QString& href)
{
    const QTextCursor link = scrollTo(
        browser, [&href](const QTextCharFormat& format) { return format.anchorHref() == href; });
    ASSERT_FALSE(link.isNull()) << "no link to " << href.toStdString() << " on the page";
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, browser->cursorRect(link).center());
}

// The longest horizontal run of pixels of exactly `colour` on the screen picture.
int longestRun(QTextBrowser* browser, const QColor& colour)
{
    const QImage shot = browser->viewport()->grab().toImage();
    int longest = 0;
    for (int y = 0; y < shot.height(); ++y) {
        int run = 0;
        for (int x = 0; x < shot.width(); ++x) {
            run = shot.pixelColor(x, y) == colour ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

class HtmlHelpTest : public ::testing::Test
{
protected:
    void TearDown() override { HtmlHelp(nullptr, QString(), HH_CLOSE_ALL, 0); }
};

TEST_F(HtmlHelpTest, OpensTheBuiltHelpFileAtItsDefaultTopic)
{
    QWidget* viewer = display(HelpFile);
    QTextBrowser* browser = browserOf(viewer);
    ASSERT_NE(browser, nullptr);

    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(viewer->isWindow());
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Aide de Tromblo"));
    EXPECT_EQ(browser->source().path(), QStringLiteral("/index.html"));
    EXPECT_EQ(browser->documentTitle(), QStringLiteral("Aide de Tromblo"));
    // The warning of the home page, accents and all.
    EXPECT_TRUE(browser->toPlainText().contains(
        QStringLiteral("ne remplacent jamais l'avis de votre médecin traitant ou de votre "
                       "cardiologue")));
}

TEST_F(HtmlHelpTest, FollowsALinkToAnotherPageAndBack)
{
    QTextBrowser* browser = browserOf(display(HelpFile));
    ASSERT_NE(browser, nullptr);

    clickLink(browser, QStringLiteral("conseils.html"));

    EXPECT_EQ(browser->documentTitle(), QStringLiteral("Les quatre conseils de posologie"));
    EXPECT_TRUE(browser->toPlainText().contains(
        QStringLiteral("Pas de modification de la posologie actuelle d'anticoagulant.")));
    ASSERT_TRUE(browser->isBackwardAvailable());

    browser->backward();
    EXPECT_EQ(browser->documentTitle(), QStringLiteral("Aide de Tromblo"));
}

TEST_F(HtmlHelpTest, ShowsThePictureOfAPage)
{
    QTextBrowser* browser = browserOf(display(HelpFile));
    ASSERT_NE(browser, nullptr);
    clickLink(browser, QStringLiteral("suivi.html"));
    ASSERT_EQ(browser->source().path(), QStringLiteral("/suivi.html"));

    const QImage chart = loadImage(browser, QStringLiteral("images/graphique.png"));

    ASSERT_FALSE(chart.isNull());
    EXPECT_EQ(chart.size(), QSize(240, 120));
    EXPECT_EQ(chart.pixelColor(44, 100), QColor(Qt::blue));  // a value bar
    EXPECT_EQ(chart.pixelColor(100, 80), QColor(Qt::green)); // the lower norm
    EXPECT_EQ(chart.pixelColor(60, 40), QColor(Qt::red));    // the upper norm
    // And the page shows it: the lower norm runs 216 pixels across.
    scrollTo(browser, [](const QTextCharFormat& format) { return format.isImageFormat(); });
    EXPECT_GE(longestRun(browser, Qt::green), 216);
}

TEST_F(HtmlHelpTest, ReadsWindows1252PagesAndADefaultTopicInAFolder)
{
    QWidget* viewer = display(fixture("windows1252.chm"));
    QTextBrowser* browser = browserOf(viewer);
    ASSERT_NE(browser, nullptr);

    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Aide d'essai été"));
    EXPECT_EQ(browser->source().path(), QStringLiteral("/pages/accueil.htm"));
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("œuvre, été, €")));

    // The next page lies a folder up; its picture is found from there.
    clickLink(browser, QStringLiteral("../suite.htm"));
    ASSERT_EQ(browser->source().path(), QStringLiteral("/suite.htm"));
    EXPECT_FALSE(loadImage(browser, QStringLiteral("images/point.png")).isNull());
    EXPECT_GE(longestRun(browser, Qt::red), 16);
}

TEST_F(HtmlHelpTest, OpensAtTheFirstPageOfAFileWithoutDefaultTopic)
{
    QTextBrowser* browser = browserOf(display(fixture("sans-accueil.chm")));
    ASSERT_NE(browser, nullptr);

    EXPECT_EQ(browser->source().path(), QStringLiteral("/pages/accueil.htm"));
    EXPECT_EQ(browser->documentTitle(), QStringLiteral("Accueil d'essai"));
}

TEST_F(HtmlHelpTest, ReadsNothingOutsideTheHelpFile)
{
    QTemporaryDir folder;
    const QString outside = folder.filePath(QStringLiteral("outside.png"));
    QImage(4, 4, QImage::Format_RGB32).save(outside);
    QTextBrowser* browser = browserOf(display(HelpFile));
    ASSERT_NE(browser, nullptr);

    EXPECT_TRUE(loadImage(browser, QUrl::fromLocalFile(outside).toString()).isNull());
    EXPECT_TRUE(loadImage(browser, QStringLiteral("chm:/../images/graphique.png")).isNull());
    EXPECT_TRUE(loadImage(browser, QStringLiteral("chm:/images/../../graphique.png")).isNull());
    // Climbing inside the file is fine.
    EXPECT_FALSE(
        loadImage(browser, QStringLiteral("chm:/images/../images/graphique.png")).isNull());
}

TEST_F(HtmlHelpTest, TellsOfAPageMissingFromTheFile)
{
    QTextBrowser* browser = browserOf(display(HelpFile));
    ASSERT_NE(browser, nullptr);

    browser->setSource(QUrl(QStringLiteral("absente.html")));

    EXPECT_EQ(browser->toPlainText(),
              QStringLiteral("La page /absente.html est introuvable dans le fichier d'aide."));
}

TEST_F(HtmlHelpTest, ShowingAFileAgainReusesItsViewerAtTheDefaultTopic)
{
    QWidget* first = display(HelpFile);
    QTextBrowser* browser = browserOf(first);
    ASSERT_NE(browser, nullptr);
    clickLink(browser, QStringLiteral("patient.html"));
    ASSERT_EQ(browser->source().path(), QStringLiteral("/patient.html"));

    EXPECT_EQ(display(HelpFile), first);
    EXPECT_EQ(browser->source().path(), QStringLiteral("/index.html"));
}

TEST_F(HtmlHelpTest, AViewerClosedByTheUserIsNotReused)
{
    QPointer<QWidget> closed = display(HelpFile);
    ASSERT_TRUE(closed->close());

    QPointer<QWidget> reopened = display(HelpFile);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_TRUE(closed.isNull());
    ASSERT_FALSE(reopened.isNull());
    EXPECT_TRUE(reopened->isVisible());
}

TEST_F(HtmlHelpTest, CloseAllClosesEveryViewer)
{
    QTemporaryDir folder;
    const QString copy = folder.filePath(QStringLiteral("Copie.chm"));
    ASSERT_TRUE(QFile::copy(HelpFile, copy));
    QWidget owner;
    const QList<QPointer<QWidget>> viewers = {
        display(HelpFile), display(copy),
        HtmlHelp(&owner, fixture("windows1252.chm"), HH_DISPLAY_TOPIC, 0),
        display(folder.filePath(QStringLiteral("absent.chm")))};

    EXPECT_EQ(HtmlHelp(nullptr, QString(), HH_CLOSE_ALL, 0), nullptr);

    for (const QPointer<QWidget>& viewer : viewers)
        EXPECT_TRUE(viewer.isNull());
    // A new request opens a new viewer that works.
    EXPECT_EQ(browserOf(display(HelpFile))->documentTitle(), QStringLiteral("Aide de Tromblo"));
}

TEST_F(HtmlHelpTest, AViewerGoesWithItsOwner)
{
    auto owner = std::make_unique<QWidget>();
    QPointer<QWidget> viewer = HtmlHelp(owner.get(), HelpFile, HH_DISPLAY_TOPIC, 0);
    ASSERT_FALSE(viewer.isNull());
    EXPECT_TRUE(viewer->isWindow());

    owner.reset();

    EXPECT_TRUE(viewer.isNull());
    // The closed viewer is forgotten: the file opens again.
    EXPECT_NE(display(HelpFile), nullptr);
}

// Each case makes a file that is no help file, or none at all.
struct UnreadableFile
{
    const char* name;
    std::function<void(const QString& path)> make;
};

class UnreadableHelpFile : public ::testing::TestWithParam<UnreadableFile>
{
protected:
    void TearDown() override { HtmlHelp(nullptr, QString(), HH_CLOSE_ALL, 0); }
};

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray builtHelpFile()
{
    QFile file(HelpFile);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_P(UnreadableHelpFile, IsReportedInOneFrenchSentence)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Tromblo.chm"));
    GetParam().make(path);

    QWidget* viewer = display(path);
    QTextBrowser* browser = browserOf(viewer);

    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->toPlainText(),
              QStringLiteral("Impossible d'ouvrir le fichier d'aide %1.").arg(path));
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Tromblo.chm"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableHelpFile,
    ::testing::Values(
        UnreadableFile{"Missing", [](const QString&) {}},
        UnreadableFile{"Empty", [](const QString& path) { writeFile(path, {}); }},
        UnreadableFile{
            "Text", [](const QString& path) { writeFile(path, "<html><body>Aide</body></html>"); }},
        UnreadableFile{"TruncatedHeader",
                       [](const QString& path) { writeFile(path, builtHelpFile().left(64)); }},
        UnreadableFile{"TruncatedContent",
                       [](const QString& path) { writeFile(path, builtHelpFile().left(4096)); }},
        UnreadableFile{"Folder", [](const QString& path) { QDir().mkpath(path); }},
        UnreadableFile{"DamagedDirectory",
                       [](const QString& path) {
                           ASSERT_TRUE(QFile::copy(QStringLiteral(DAMAGED_HELP_FILE), path));
                       }}),
    [](const ::testing::TestParamInfo<UnreadableFile>& info) { return info.param.name; });

TEST_F(HtmlHelpTest, AViewerThatCouldNotReadItsFileReadsItOnceInstalled)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Tromblo.chm"));
    QWidget* viewer = display(path);
    ASSERT_TRUE(QFile::copy(HelpFile, path));

    EXPECT_EQ(display(path), viewer);
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Aide de Tromblo"));
    EXPECT_EQ(browserOf(viewer)->documentTitle(), QStringLiteral("Aide de Tromblo"));
}

} // namespace
