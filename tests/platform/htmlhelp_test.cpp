#include "htmlhelp.h"

#include "damagedhelp.h"
#include "test_names.h"

#include <QCoreApplication>
#include <QDesktopServices>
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
#include <QTreeWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <ostream>
#include <thread>

namespace {

const QString HelpFile = QStringLiteral(TROMBLO_HELP_FILE);

QString fixture(const char* name)
{
    // The two literals are joined by the compiler, so HELP_FIXTURES must be a string literal and
    // not a variable.
    return QStringLiteral(HELP_FIXTURES "/") + QLatin1String(name);
}

QTextBrowser* browserOf(QWidget* viewer)
{
    // Null for a null viewer as well, so that a test can check one pointer for both failures.
    return viewer ? viewer->findChild<QTextBrowser*>() : nullptr;
}

// The viewer reads its file without holding up the window: its page is blank
// until the file is read, then shows a page or the sentence that it failed.
bool waitForPage(QWidget* viewer)
{
    // Waits ten seconds at most, running the event loop meanwhile, and gives false at once when
    // there is no browser. A page that already holds text ends the wait immediately: for a viewer
    // shown again, this tells nothing about a new page having come.
    QTextBrowser* browser = browserOf(viewer);
    const bool shown =
        browser && QTest::qWaitFor([browser] { return !browser->document()->isEmpty(); }, 10000);
    // The window lays out what the file brought (its table of contents).
    QCoreApplication::sendPostedEvents();
    return shown;
}

// Also succeeds for a file that cannot be read, since the sentence saying so is a page with text.
// Tests that look at the viewer before its file is read call HtmlHelp directly.
QWidget* display(const QString& file)
{
    QWidget* viewer = HtmlHelp(nullptr, file, HH_DISPLAY_TOPIC, 0);
    EXPECT_TRUE(waitForPage(viewer));
    return viewer;
}

QImage loadImage(QTextBrowser* browser, const QString& name)
{
    // Asks the browser the way its document does when it lays out a page. A relative name is taken
    // from the page shown, and an answer that is no picture gives a null image.
    return qvariant_cast<QImage>(browser->loadResource(QTextDocument::ImageResource, QUrl(name)));
}

// Moves the page to the first character whose format `matches`, so that the
// user can see it, and returns the cursor there (null when there is none).
QTextCursor scrollTo(QTextBrowser* browser,
                     const std::function<bool(const QTextCharFormat&)>& matches)
{
    QTextDocument* document = browser->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // A fragment is a stretch of text with one format, so a link or a picture is met as a
        // whole, in the order of the page.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!matches(fragment.charFormat()))
                continue;
            QTextCursor cursor(document);
            // The middle of the fragment, so that a click there falls well inside the link: 13
            // characters from position 40 give 46. A picture is a single character, and the cursor
            // stays in front of it.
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
    // A failed ASSERT leaves only this helper, not the test that called it; the test then goes on
    // and fails on its own checks.
    ASSERT_FALSE(link.isNull()) << "no link to " << href.toStdString() << " on the page";
    // cursorRect() is given in the coordinates of the viewport, which is also the widget that
    // receives the mouse.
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
            // Any other pixel sets the run back to zero, even a slightly different shade: two
            // matches, a miss and one match give 1, 2, 0, 1, so 2 is kept. Runs are followed along
            // a row and not from one row to the next.
            run = shot.pixelColor(x, y) == colour ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // ASSERT needs a function that returns void, which is why this one reports nothing to its
    // caller.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray builtHelpFile()
{
    QFile file(HelpFile);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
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
    // The caller names no page, so this one comes from the file itself.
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
    // Stops here if the click made no history, as going back would then do nothing.
    ASSERT_TRUE(browser->isBackwardAvailable());

    browser->backward();
    EXPECT_EQ(browser->documentTitle(), QStringLiteral("Aide de Tromblo"));
}

TEST_F(HtmlHelpTest, TheHistoryAndTheReportPagesOpenFromTheHomePage)
{
    const struct
    {
        // The page to click, the title it must have and a sentence it must contain.
        QString page, title, saying;
    } cases[] = {
        {QStringLiteral("historique.html"), QStringLiteral("L'historique des INR"),
         QStringLiteral("Le temps passé dans la cible est de 6 / 10 = 60 %")},
        {QStringLiteral("rapport.html"), QStringLiteral("Le rapport pour le médecin"),
         QStringLiteral("ne remplacent jamais l'avis de votre médecin")},
    };
    for (const auto& c : cases) {
        // Asking for the file again brings the same viewer back to the home page, where the link
        // of the next turn is to be found.
        QTextBrowser* browser = browserOf(display(HelpFile));
        ASSERT_NE(browser, nullptr);
        clickLink(browser, c.page);
        EXPECT_EQ(browser->documentTitle(), c.title);
        EXPECT_TRUE(browser->toPlainText().contains(c.saying)) << c.page.toStdString();
    }
}

TEST_F(HtmlHelpTest, ShowsThePictureOfAPage)
{
    QTextBrowser* browser = browserOf(display(HelpFile));
    ASSERT_NE(browser, nullptr);
    clickLink(browser, QStringLiteral("suivi.html"));
    ASSERT_EQ(browser->source().path(), QStringLiteral("/suivi.html"));

    // The name is relative to /suivi.html, so the picture looked for is /images/graphique.png.
    const QImage chart = loadImage(browser, QStringLiteral("images/graphique.png"));

    ASSERT_FALSE(chart.isNull());
    EXPECT_EQ(chart.size(), QSize(240, 120));
    // The exact colours at known points prove that the picture was decoded from its right bytes,
    // which its size alone would not.
    EXPECT_EQ(chart.pixelColor(44, 100), QColor(Qt::blue));  // a value bar
    EXPECT_EQ(chart.pixelColor(100, 80), QColor(Qt::green)); // the lower norm
    EXPECT_EQ(chart.pixelColor(60, 40), QColor(Qt::red));    // the upper norm
    // And the page shows it: the lower norm runs 216 pixels across.
    scrollTo(browser, [](const QTextCharFormat& format) { return format.isImageFormat(); });
    // Looks at the pixels on the screen, since a picture may load and still not be drawn. A
    // picture shown smaller than its 240 pixels would have a shorter line.
    EXPECT_GE(longestRun(browser, Qt::green), 216);
}

TEST_F(HtmlHelpTest, ReadsWindows1252PagesAndADefaultTopicInAFolder)
{
    QWidget* viewer = display(fixture("windows1252.chm"));
    QTextBrowser* browser = browserOf(viewer);
    ASSERT_NE(browser, nullptr);

    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Aide d'essai été"));
    EXPECT_EQ(browser->source().path(), QStringLiteral("/pages/accueil.htm"));
    // The ligature and the euro sign tell Windows-1252 from Latin-1: their bytes, 0x9C and 0x80,
    // are control codes in Latin-1, while the accented letters are the same in both.
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("œuvre, été, €")));

    // The next page lies a folder up; its picture is found from there.
    clickLink(browser, QStringLiteral("../suite.htm"));
    // From /pages/accueil.htm, "../suite.htm" climbs to the top of the file. The picture is then
    // sought from there, as /images/point.png and not under /pages.
    ASSERT_EQ(browser->source().path(), QStringLiteral("/suite.htm"));
    EXPECT_FALSE(loadImage(browser, QStringLiteral("images/point.png")).isNull());
    EXPECT_GE(longestRun(browser, Qt::red), 16);
}

TEST_F(HtmlHelpTest, OpensAtTheFirstPageOfAFileWithoutDefaultTopic)
{
    QTextBrowser* browser = browserOf(display(fixture("sans-accueil.chm")));
    ASSERT_NE(browser, nullptr);

    // No page is named by the caller or by the file, yet the viewer must show one and not stay
    // blank.
    EXPECT_EQ(browser->source().path(), QStringLiteral("/pages/accueil.htm"));
    EXPECT_EQ(browser->documentTitle(), QStringLiteral("Accueil d'essai"));
}

// The picture shown for one the file does not hold: a transparent pixel.
bool isEmptyPicture(const QImage& image)
{
    // Both the size and the transparency are checked, so that a real picture of one pixel would
    // not pass for it.
    return image.size() == QSize(1, 1) && image.pixelColor(0, 0).alpha() == 0;
}

TEST_F(HtmlHelpTest, ReadsNothingOutsideTheHelpFile)
{
    QTemporaryDir folder;
    // The files do exist, so an empty answer means a refusal and not a missing file. The picture
    // is 4 by 4 and cannot be mistaken for the empty one.
    const QString outside = folder.filePath(QStringLiteral("outside.png"));
    QImage(4, 4, QImage::Format_RGB32).save(outside);
    writeFile(folder.filePath(QStringLiteral("outside.css")), "p { color: red; }");
    QTextBrowser* browser = browserOf(display(HelpFile));
    ASSERT_NE(browser, nullptr);

    EXPECT_TRUE(isEmptyPicture(loadImage(browser, QUrl::fromLocalFile(outside).toString())));
    EXPECT_TRUE(isEmptyPicture(loadImage(browser, outside)));
    // Climbs above the top of the help file. Dropping the extra step would lead to a picture that
    // exists, so this checks that such a path is refused and not repaired. The next one goes down
    // one folder and up two.
    EXPECT_TRUE(isEmptyPicture(loadImage(browser, QStringLiteral("chm:/../images/graphique.png"))));
    EXPECT_TRUE(
        isEmptyPicture(loadImage(browser, QStringLiteral("chm:/images/../../graphique.png"))));
    const QVariant sheet =
        browser->loadResource(QTextDocument::StyleSheetResource,
                              QUrl::fromLocalFile(folder.filePath(QStringLiteral("outside.css"))));
    // The answer has to be a byte array, though an empty one: given an invalid variant,
    // QTextDocument goes on to look for the resource by itself.
    EXPECT_EQ(sheet.userType(), QMetaType::QByteArray);
    EXPECT_TRUE(sheet.toByteArray().isEmpty());
    // Climbing inside the file is fine.
    EXPECT_EQ(loadImage(browser, QStringLiteral("chm:/images/../images/graphique.png")).size(),
              QSize(240, 120));
}

// What hostile.chm points at outside the help file: a magenta picture, a style
// sheet that paints its paragraphs magenta, a page and a FIFO, which would
// block whoever opened it for reading.
const QDir Outside(QStringLiteral(HOSTILE_OUTSIDE));
// A colour that no other part of the page should have, so that one pixel of it is enough to show
// that a file was read from outside.
const QColor Magenta(255, 0, 255);

void makeOutsideFiles()
{
    // The folder has a fixed path because hostile.chm names it, so it may remain from an earlier
    // test. The files are simply written again.
    ASSERT_TRUE(QDir().mkpath(Outside.path()));
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(Magenta);
    ASSERT_TRUE(picture.save(Outside.filePath(QStringLiteral("dehors.png"))));
    writeFile(Outside.filePath(QStringLiteral("dehors.css")),
              "p { color: #ff00ff; background-color: #ff00ff; }");
    writeFile(Outside.filePath(QStringLiteral("dehors.html")), "<p>Lu sur le disque.</p>");
    const QByteArray fifo = QFile::encodeName(Outside.filePath(QStringLiteral("tube")));
    // The FIFO may remain from an earlier test too, and mkfifo does not replace it: finding it
    // there counts as success.
    ASSERT_TRUE(::mkfifo(fifo.constData(), 0600) == 0 || errno == EEXIST);
}

// Counts the readers of a FIFO, letting each go at once: one that blocks in
// opening it gets an empty write end, so that a test never hangs on it.
class FifoWatch
{
public:
    explicit FifoWatch(const QString& path) : path_(QFile::encodeName(path)) {}
    ~FifoWatch()
    {
        // The flag comes before the join, which would otherwise wait forever for the loop to end.
        // The thread must have ended before the members it uses are destroyed.
        stop_ = true;
        thread_.join();
    }

    // A reader that keeps the FIFO open over several turns of the loop is counted again each time,
    // so only zero has an exact meaning.
    int readers() const { return readers_; }

private:
    void watch()
    {
        while (!stop_) {
            // Opening a FIFO for writing without blocking fails as long as nobody has it open for
            // reading, so success means that there is a reader. Closing it again lets that reader
            // come to the end of its input.
            const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                ++readers_;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    QByteArray path_;
    // Written by the test's thread and read by the watching one; the count goes the other way.
    // Both are atomic for that reason.
    std::atomic<bool> stop_{false};
    std::atomic<int> readers_{0};
    // Must stay the last member: members are built in the order of their declaration, and the
    // thread starts at once, using the path, the flag and the count.
    std::thread thread_{[this] { watch(); }};
};

// Makes `folder` the current one for its lifetime: Qt would load a relative
// picture from there.
class CurrentFolder
{
public:
    // The old folder is noted in the initialiser, before the body changes it. The current folder
    // belongs to the whole process, so the later tests need it put back.
    explicit CurrentFolder(const QString& folder) : previous_(QDir::currentPath())
    {
        QDir::setCurrent(folder);
    }
    ~CurrentFolder() { QDir::setCurrent(previous_); }

private:
    QString previous_;
};

int pixelsOf(const QImage& shot, const QColor& colour)
{
    int count = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x)
            count += shot.pixelColor(x, y) == colour ? 1 : 0;
    }
    // Zero both for a picture without the colour and for an empty picture.
    return count;
}

TEST_F(HtmlHelpTest, ShowsAPageWithoutAnythingItNamesOutsideTheHelpFile)
{
    makeOutsideFiles();
    // The watch and the current folder are set up before the page is opened, since the page asks
    // for its pictures and style sheets while it loads.
    FifoWatch fifo(Outside.filePath(QStringLiteral("tube")));
    CurrentFolder current(Outside.path());

    QTextBrowser* browser = browserOf(display(fixture("hostile.chm")));
    ASSERT_NE(browser, nullptr);
    // Only what the viewport shows is in the shot, so the window is enlarged first to bring more
    // of the page into it.
    browser->resize(800, 600);
    const QImage shot = browser->viewport()->grab().toImage();

    EXPECT_EQ(browser->documentTitle(), QStringLiteral("Page hostile"));
    // The first and the last sentence together show that the refused resources did not cut the
    // page short.
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Début de la page.")));
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Fin de la page.")));
    EXPECT_EQ(pixelsOf(shot, Magenta), 0) << "a picture or style sheet was read from disk";
    EXPECT_EQ(fifo.readers(), 0) << "the FIFO was opened";
}

// Records every address handed to the desktop to open.
class DesktopOpener : public QObject
{
    Q_OBJECT

public:
    DesktopOpener()
    {
        for (const char* scheme : {"http", "https", "file", "mailto"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
    }
    ~DesktopOpener() override
    {
        // The handlers belong to the process, not to this object, so they are removed before the
        // object they would call is gone.
        for (const char* scheme : {"http", "https", "file", "mailto"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }

    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened.append(url); }
};

struct Link
{
    const char* name;
    QString href;
    // For a refused link this is the first line of the page that was already there.
    QString shows; // the first line of the page after the click
};

void PrintTo(const Link& link, std::ostream* out)
{
    *out << link.name;
}

class LinkOfAHelpPage : public ::testing::TestWithParam<Link>
{
protected:
    void TearDown() override { HtmlHelp(nullptr, QString(), HH_CLOSE_ALL, 0); }
};

TEST_P(LinkOfAHelpPage, OpensOnlyPagesOfTheFile)
{
    makeOutsideFiles();
    // Its count is not checked here. It is there to release a reader of the FIFO, so that a page
    // that opened it would not hang the test.
    FifoWatch fifo(Outside.filePath(QStringLiteral("tube")));
    // Must exist before the click, or an address passed to the desktop would really be opened.
    DesktopOpener desktop;
    QTextBrowser* browser = browserOf(display(fixture("hostile.chm")));
    ASSERT_NE(browser, nullptr);

    clickLink(browser, GetParam().href);
    // Runs what the click may have queued, so that an address opened a little later is not missed
    // by the checks below.
    QCoreApplication::processEvents();

    // Compared as standard strings, which GoogleTest prints as readable text when they differ.
    EXPECT_EQ(browser->toPlainText().section(QLatin1Char('\n'), 0, 0).trimmed().toStdString(),
              GetParam().shows.toStdString());
    EXPECT_FALSE(browser->toPlainText().contains(QStringLiteral("Lu sur le disque")));
    EXPECT_TRUE(desktop.opened.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Links, LinkOfAHelpPage,
    ::testing::Values(Link{"FileUrl", QStringLiteral("file://" HOSTILE_OUTSIDE "/dehors.html"),
                           QStringLiteral("Début de la page.")},
                      Link{"Web", QStringLiteral("http://example.org/"),
                           QStringLiteral("Début de la page.")},
                      Link{"Mail", QStringLiteral("mailto:aide@example.org"),
                           QStringLiteral("Début de la page.")},
                      // A path from the top is a page of the file, which this one does not hold.
                      Link{"AbsolutePath", QStringLiteral(HOSTILE_OUTSIDE "/dehors.html"),
                           QStringLiteral("La page " HOSTILE_OUTSIDE
                                          "/dehors.html est introuvable dans le fichier d'aide.")},
                      Link{"PageOfTheFile", QStringLiteral("suite.html"),
                           QStringLiteral("La suite, dans le fichier d'aide.")}),
    ByCaseName());

TEST_F(HtmlHelpTest, ADamagedFileDoesNotHoldUpTheWindow)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Tromblo.chm"));
    // chmlib alone would go round the directory of this file forever.
    writeFile(path, LoopingHelpFile(builtHelpFile()));

    // Not display(), which would wait for the page and so miss the blank state checked below.
    QWidget* viewer = HtmlHelp(nullptr, path, HH_DISPLAY_TOPIC, 0);
    QTextBrowser* browser = browserOf(viewer);
    ASSERT_NE(browser, nullptr);

    // The window is up before the file is read, its page blank meanwhile, and
    // the events of the program go on while the file is read.
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(browser->document()->isEmpty());
    const QString failure = QStringLiteral("Impossible d'ouvrir le fichier d'aide %1.").arg(path);
    // The wait runs the event loop, so the sentence can come only if the reading is kept off it
    // and is given up. Three seconds is the limit, where display() allows ten.
    EXPECT_TRUE(QTest::qWaitFor([&] { return browser->toPlainText() == failure; }, 3000));
}

QTreeWidget* contentsOf(QWidget* viewer)
{
    return viewer ? viewer->findChild<QTreeWidget*>() : nullptr;
}

QString currentEntry(QTreeWidget* contents)
{
    // Empty when no entry is current, so a comparison fails with a message instead of a crash.
    return contents->currentItem() ? contents->currentItem()->text(0) : QString();
}

TEST_F(HtmlHelpTest, ShowsTheTableOfContentsBesideThePage)
{
    QWidget* viewer = display(HelpFile);
    QTreeWidget* contents = contentsOf(viewer);
    ASSERT_NE(contents, nullptr);

    EXPECT_TRUE(contents->isVisible());
    QStringList names;
    for (int i = 0; i < contents->topLevelItemCount(); ++i)
        names.append(contents->topLevelItem(i)->text(0));
    EXPECT_EQ(
        names,
        QStringList({QStringLiteral("Aide de Tromblo"), QStringLiteral("À quoi sert Tromblo"),
                     QStringLiteral("Saisir un résultat d'INR"),
                     QStringLiteral("Les quatre conseils de posologie"),
                     QStringLiteral("Les indications et leurs objectifs d'INR"),
                     QStringLiteral("Le tableau de suivi et le graphique"),
                     QStringLiteral("Imprimer et copier"), QStringLiteral("L'historique des INR"),
                     QStringLiteral("Le rapport pour le médecin"),
                     QStringLiteral("Le fichier du patient"),
                     QStringLiteral("Tromblo au clavier et avec un lecteur d'écran")}));
    EXPECT_EQ(currentEntry(contents), QStringLiteral("Aide de Tromblo"));
}

TEST_F(HtmlHelpTest, AnEntryOfTheContentsOpensItsPage)
{
    QWidget* viewer = display(HelpFile);
    QTreeWidget* contents = contentsOf(viewer);
    QTextBrowser* browser = browserOf(viewer);
    ASSERT_NE(contents, nullptr);
    // Without the recursive flag, findItems looks at the top-level entries only. The count is
    // checked before first() is used, which needs a list that is not empty.
    const QList<QTreeWidgetItem*> found =
        contents->findItems(QStringLiteral("Les quatre conseils de posologie"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);

    QTest::mouseClick(contents->viewport(), Qt::LeftButton, {},
                      contents->visualItemRect(found.first()).center());

    EXPECT_EQ(browser->source().path(), QStringLiteral("/conseils.html"));
    EXPECT_EQ(browser->documentTitle(), QStringLiteral("Les quatre conseils de posologie"));
    EXPECT_EQ(currentEntry(contents), QStringLiteral("Les quatre conseils de posologie"));
}

TEST_F(HtmlHelpTest, TheContentsFollowThePageShown)
{
    QWidget* viewer = display(HelpFile);
    QTreeWidget* contents = contentsOf(viewer);
    QTextBrowser* browser = browserOf(viewer);
    ASSERT_NE(contents, nullptr);

    clickLink(browser, QStringLiteral("suivi.html"));
    // The page was reached by a link, not through the contents, so the tree has to follow the
    // browser, in this direction and on going back.
    EXPECT_EQ(currentEntry(contents), QStringLiteral("Le tableau de suivi et le graphique"));

    browser->backward();
    EXPECT_EQ(currentEntry(contents), QStringLiteral("Aide de Tromblo"));
}

TEST_F(HtmlHelpTest, AFileWithoutContentsShowsThePageAlone)
{
    QWidget* viewer = display(fixture("windows1252.chm"));
    QTreeWidget* contents = contentsOf(viewer);

    // The tree exists but is hidden when the file brings no contents, so the test looks at its
    // visibility and not for a null pointer.
    ASSERT_NE(contents, nullptr);
    EXPECT_FALSE(contents->isVisible());
    EXPECT_TRUE(browserOf(viewer)->isVisible());
}

TEST_F(HtmlHelpTest, TellsOfAPageMissingFromTheFile)
{
    QTextBrowser* browser = browserOf(display(HelpFile));
    ASSERT_NE(browser, nullptr);

    // Resolved against the home page, which is why the sentence names /absente.html with a slash
    // in front.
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

    // The viewer already holds a page, so display() has nothing to wait for: the return to the
    // home page must be done by the call itself or by events already posted. The browser pointer
    // stays valid because the viewer is the same.
    EXPECT_EQ(display(HelpFile), first);
    EXPECT_EQ(browser->source().path(), QStringLiteral("/index.html"));
}

TEST_F(HtmlHelpTest, AViewerClosedByTheUserIsNotReused)
{
    // A QPointer becomes null when its widget is destroyed, which makes the end of the viewer
    // visible to the test.
    QPointer<QWidget> closed = display(HelpFile);
    ASSERT_TRUE(closed->close());

    // The closed viewer may still exist at this point, waiting to be deleted, and must not be
    // taken for an open one.
    QPointer<QWidget> reopened = display(HelpFile);
    // Deletions put off with deleteLater() are normally carried out by the event loop; this runs
    // those still pending before the pointers are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_TRUE(closed.isNull());
    ASSERT_FALSE(reopened.isNull());
    EXPECT_TRUE(reopened->isVisible());
}

TEST_F(HtmlHelpTest, CloseAllClosesEveryViewer)
{
    QTemporaryDir folder;
    // A copy under another path, because the same path would give back the first viewer.
    const QString copy = folder.filePath(QStringLiteral("Copie.chm"));
    ASSERT_TRUE(QFile::copy(HelpFile, copy));
    QWidget owner;
    // Four different states: two ordinary viewers, one with an owner that is not waited for and
    // may still be reading, and one whose file does not exist.
    const QList<QPointer<QWidget>> viewers = {
        display(HelpFile), display(copy),
        HtmlHelp(&owner, fixture("windows1252.chm"), HH_DISPLAY_TOPIC, 0),
        display(folder.filePath(QStringLiteral("absent.chm")))};

    EXPECT_EQ(HtmlHelp(nullptr, QString(), HH_CLOSE_ALL, 0), nullptr);

    // No event is processed between the call and this check, so the viewers must be destroyed by
    // the time the call returns, not merely closed.
    for (const QPointer<QWidget>& viewer : viewers)
        EXPECT_TRUE(viewer.isNull());
    // A new request opens a new viewer that works.
    EXPECT_EQ(browserOf(display(HelpFile))->documentTitle(), QStringLiteral("Aide de Tromblo"));
}

TEST_F(HtmlHelpTest, AViewerGoesWithItsOwner)
{
    auto owner = std::make_unique<QWidget>();
    // Not waited for either, so the owner may go while the file is still being read.
    QPointer<QWidget> viewer = HtmlHelp(owner.get(), HelpFile, HH_DISPLAY_TOPIC, 0);
    ASSERT_FALSE(viewer.isNull());
    // The owner settles how long the viewer lives, not where it is shown: it remains a window of
    // its own.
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
    // Receives the path at which the file is to stand, and may leave nothing there.
    std::function<void(const QString& path)> make;
};

void PrintTo(const UnreadableFile& file, std::ostream* out)
{
    *out << file.name;
}

class UnreadableHelpFile : public ::testing::TestWithParam<UnreadableFile>
{
protected:
    void TearDown() override { HtmlHelp(nullptr, QString(), HH_CLOSE_ALL, 0); }
};

TEST_P(UnreadableHelpFile, IsReportedInOneFrenchSentence)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Tromblo.chm"));
    GetParam().make(path);

    // The wait ends on the sentence of failure, which is the first text the page gets.
    QWidget* viewer = display(path);
    QTextBrowser* browser = browserOf(viewer);

    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->toPlainText(),
              QStringLiteral("Impossible d'ouvrir le fichier d'aide %1.").arg(path));
    // No title could be read from the file, so the window bears the file's name without its
    // folder.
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
        UnreadableFile{"ShortBy100",
                       [](const QString& path) { writeFile(path, builtHelpFile().chopped(100)); }},
        UnreadableFile{"ShortBy300",
                       [](const QString& path) { writeFile(path, builtHelpFile().chopped(300)); }},
        UnreadableFile{"ShortBy500",
                       [](const QString& path) { writeFile(path, builtHelpFile().chopped(500)); }},
        UnreadableFile{"Folder", [](const QString& path) { QDir().mkpath(path); }},
        UnreadableFile{"DamagedDirectory",
                       [](const QString& path) {
                           ASSERT_TRUE(QFile::copy(QStringLiteral(DAMAGED_HELP_FILE), path));
                       }}),
    ByCaseName());

TEST_F(HtmlHelpTest, AViewerThatCouldNotReadItsFileReadsItOnceInstalled)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Tromblo.chm"));
    QWidget* viewer = display(path);
    // The copy also shows that the failed reading left no file at that path, since it would fail
    // if one existed.
    ASSERT_TRUE(QFile::copy(HelpFile, path));

    // The same viewer must try the file again and not keep its failure. The old sentence has to be
    // cleared on the way: if it stayed on the page during the new reading, display() would return
    // at once and the titles below would still be the old ones.
    EXPECT_EQ(display(path), viewer);
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Aide de Tromblo"));
    EXPECT_EQ(browserOf(viewer)->documentTitle(), QStringLiteral("Aide de Tromblo"));
}

} // namespace

#include "htmlhelp_test.moc"
