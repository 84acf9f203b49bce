#include "htmlhelp.h"

#include "chmarchive.h"
#include "chmbrowser.h"
#include "chmcontents.h"
#include "chmloader.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QList>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace {

// The help file's table of contents, beside the page: a click on an entry opens
// its page, and the entry of the page shown is selected.
class ContentsTree : public QTreeWidget
{
public:
    explicit ContentsTree(QWidget* parent) : QTreeWidget(parent)
    {
        setHeaderHidden(true);
        setColumnCount(1);
    }

    void setEntries(const QList<ChmContentsEntry>& entries)
    {
        clear();
        addEntries(invisibleRootItem(), entries);
        // A flat table needs no room for branches.
        setRootIsDecorated(
            std::any_of(entries.begin(), entries.end(),
                        [](const ChmContentsEntry& entry) { return !entry.children.isEmpty(); }));
        expandAll();
    }

    static QUrl pageOf(const QTreeWidgetItem* item) { return item->data(0, Qt::UserRole).toUrl(); }

    // Selects the entry of `page`: the one with its anchor if there is one,
    // else the first of the same page; none when the page has no entry.
    void selectPage(const QUrl& page)
    {
        QTreeWidgetItem* found = nullptr;
        const QString path = page.path().toCaseFolded();
        for (QTreeWidgetItemIterator it(this); *it; ++it) {
            const QUrl url = pageOf(*it);
            if (url.isEmpty() || url.path().toCaseFolded() != path)
                continue;
            if (url.fragment() == page.fragment()) {
                found = *it;
                break;
            }
            if (!found)
                found = *it;
        }
        setCurrentItem(found);
        if (!found)
            clearSelection();
    }

private:
    static void addEntries(QTreeWidgetItem* parent, const QList<ChmContentsEntry>& entries)
    {
        for (const ChmContentsEntry& entry : entries) {
            auto* item = new QTreeWidgetItem(parent, {entry.name});
            item->setToolTip(0, entry.name);
            if (!entry.page.isEmpty())
                item->setData(0, Qt::UserRole, ChmBrowser::pageUrl(entry.page));
            addEntries(item, entry.children);
        }
    }
};

// The viewer window of one help file: a small navigation bar over the table of
// contents and the page.
class HelpViewer : public QWidget
{
public:
    HelpViewer(QWidget* owner, const QString& filePath)
        : QWidget(owner, Qt::Window), filePath_(filePath), loader_(new ChmLoader(this)),
          contents_(new ContentsTree(this)), browser_(new ChmBrowser(this))
    {
        // The help never keeps the program running once its own windows are closed.
        setAttribute(Qt::WA_QuitOnClose, false);
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle(QFileInfo(filePath_).fileName());
        resize(900, 500);

        auto* toolBar = new QToolBar(this);
        toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        QAction* back =
            toolBar->addAction(style()->standardIcon(QStyle::SP_ArrowBack),
                               QStringLiteral("Précédent"), browser_, &QTextBrowser::backward);
        QAction* forward =
            toolBar->addAction(style()->standardIcon(QStyle::SP_ArrowForward),
                               QStringLiteral("Suivant"), browser_, &QTextBrowser::forward);
        toolBar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QStringLiteral("Accueil"),
                           browser_, &QTextBrowser::home);
        back->setEnabled(false);
        forward->setEnabled(false);
        connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
        connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);

        auto* splitter = new QSplitter(this);
        splitter->setChildrenCollapsible(false);
        splitter->addWidget(contents_);
        splitter->addWidget(browser_);
        splitter->setStretchFactor(1, 1);
        splitter->setSizes({250, 650});
        contents_->hide();
        auto openEntry = [this](QTreeWidgetItem* item) {
            const QUrl page = ContentsTree::pageOf(item);
            if (!page.isEmpty())
                browser_->setSource(page);
        };
        connect(contents_, &QTreeWidget::itemClicked, this, openEntry);
        connect(contents_, &QTreeWidget::itemActivated, this, openEntry);
        connect(browser_, &QTextBrowser::sourceChanged, contents_, &ContentsTree::selectPage);
        connect(loader_, &ChmLoader::finished, this, &HelpViewer::showFile);

        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(toolBar);
        layout->addWidget(splitter);

        viewers().append(this);
    }

    ~HelpViewer() override { viewers().removeOne(this); }

    static QList<HelpViewer*>& viewers()
    {
        static QList<HelpViewer*> open;
        return open;
    }

    QString filePath() const { return filePath_; }

    // Shows the file's home page. A file not read yet, or that could not be
    // read before (it may have been installed since), is read first without
    // holding up the window; its page stays blank meanwhile.
    void showHomePage()
    {
        if (archive_) {
            browser_->setSource(ChmBrowser::pageUrl(archive_->homePage()));
        } else if (!loader_->isRunning()) {
            browser_->clear();
            loader_->start(filePath_);
        }
    }

protected:
    // A closed viewer is deleted later; it must not be handed out again before.
    void closeEvent(QCloseEvent* event) override
    {
        viewers().removeOne(this);
        QWidget::closeEvent(event);
    }

private:
    void showFile()
    {
        auto archive = std::make_shared<const ChmArchive>(
            loader_->objects().value_or(std::vector<ChmObject>()));
        const QString home = archive->homePage();
        if (home.isEmpty()) {
            browser_->setHtml(QStringLiteral("<p>%1</p>")
                                  .arg(QStringLiteral("Impossible d'ouvrir le fichier d'aide %1.")
                                           .arg(filePath_)
                                           .toHtmlEscaped()));
            return;
        }
        if (!archive->title().isEmpty())
            setWindowTitle(archive->title());
        archive_ = archive;
        browser_->setArchive(archive);
        contents_->setEntries(ParseChmContents(archive->contents()));
        contents_->setVisible(contents_->topLevelItemCount() > 0);
        browser_->setSource(ChmBrowser::pageUrl(home));
        browser_->clearHistory();
    }

    QString filePath_;
    std::shared_ptr<const ChmArchive> archive_;
    ChmLoader* loader_;
    ContentsTree* contents_;
    ChmBrowser* browser_;
};

QWidget* displayTopic(QWidget* owner, const QString& file)
{
    const QString filePath = QFileInfo(file).absoluteFilePath();
    HelpViewer* viewer = nullptr;
    for (HelpViewer* open : HelpViewer::viewers()) {
        if (open->filePath() == filePath)
            viewer = open;
    }
    if (!viewer)
        viewer = new HelpViewer(owner, filePath);
    viewer->showHomePage();
    viewer->setWindowState(viewer->windowState() & ~Qt::WindowMinimized);
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    return viewer;
}

void closeAll()
{
    // Closing a viewer removes it from the list, so work on a copy.
    const QList<HelpViewer*> open = HelpViewer::viewers();
    for (HelpViewer* viewer : open) {
        viewer->close();
        delete viewer;
    }
}

} // namespace

QWidget* HtmlHelp(QWidget* owner, const QString& file, unsigned command, quintptr data)
{
    Q_UNUSED(data)
    switch (command) {
    case HH_DISPLAY_TOPIC:
        return displayTopic(owner, file);
    case HH_CLOSE_ALL:
        closeAll();
        return nullptr;
    default:
        return nullptr;
    }
}
