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
        : QWidget(owner, Qt::Window), m_filePath(filePath), m_loader(new ChmLoader(this)),
          m_contents(new ContentsTree(this)), m_browser(new ChmBrowser(this))
    {
        // The help never keeps the program running once its own windows are closed.
        setAttribute(Qt::WA_QuitOnClose, false);
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle(QFileInfo(m_filePath).fileName());
        resize(900, 500);

        auto* toolBar = new QToolBar(this);
        toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        QAction* back =
            toolBar->addAction(style()->standardIcon(QStyle::SP_ArrowBack),
                               QStringLiteral("Précédent"), m_browser, &QTextBrowser::backward);
        QAction* forward =
            toolBar->addAction(style()->standardIcon(QStyle::SP_ArrowForward),
                               QStringLiteral("Suivant"), m_browser, &QTextBrowser::forward);
        toolBar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QStringLiteral("Accueil"),
                           m_browser, &QTextBrowser::home);
        back->setEnabled(false);
        forward->setEnabled(false);
        connect(m_browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
        connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);

        auto* splitter = new QSplitter(this);
        splitter->setChildrenCollapsible(false);
        splitter->addWidget(m_contents);
        splitter->addWidget(m_browser);
        splitter->setStretchFactor(1, 1);
        splitter->setSizes({250, 650});
        m_contents->hide();
        auto openEntry = [this](QTreeWidgetItem* item) {
            const QUrl page = ContentsTree::pageOf(item);
            if (!page.isEmpty())
                m_browser->setSource(page);
        };
        connect(m_contents, &QTreeWidget::itemClicked, this, openEntry);
        connect(m_contents, &QTreeWidget::itemActivated, this, openEntry);
        connect(m_browser, &QTextBrowser::sourceChanged, m_contents, &ContentsTree::selectPage);
        connect(m_loader, &ChmLoader::finished, this, &HelpViewer::showFile);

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

    QString filePath() const { return m_filePath; }

    // Shows the file's home page. A file not read yet, or that could not be
    // read before (it may have been installed since), is read first without
    // holding up the window; its page stays blank meanwhile.
    void showHomePage()
    {
        if (m_archive) {
            m_browser->setSource(ChmBrowser::pageUrl(m_archive->homePage()));
        } else if (!m_loader->isRunning()) {
            m_browser->clear();
            m_loader->start(m_filePath);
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
            m_loader->objects().value_or(std::vector<ChmObject>()));
        const QString home = archive->homePage();
        if (home.isEmpty()) {
            m_browser->setHtml(QStringLiteral("<p>%1</p>")
                                   .arg(QStringLiteral("Impossible d'ouvrir le fichier d'aide %1.")
                                            .arg(m_filePath)
                                            .toHtmlEscaped()));
            return;
        }
        if (!archive->title().isEmpty())
            setWindowTitle(archive->title());
        m_archive = archive;
        m_browser->setArchive(archive);
        m_contents->setEntries(ParseChmContents(archive->contents()));
        m_contents->setVisible(m_contents->topLevelItemCount() > 0);
        m_browser->setSource(ChmBrowser::pageUrl(home));
        m_browser->clearHistory();
    }

    QString m_filePath;
    std::shared_ptr<const ChmArchive> m_archive;
    ChmLoader* m_loader;
    ContentsTree* m_contents;
    ChmBrowser* m_browser;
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
