#include "htmlhelp.h"

#include "chmarchive.h"
#include "windows1252.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QStringDecoder>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <optional>

namespace {

// Pages of the open help file are addressed as chm:/folder/page.html, so that
// links between pages resolve like ordinary relative URLs.
const QString HelpScheme = QStringLiteral("chm");

// Pages declare their character set; older help files often declare none and
// are written in Windows-1252, which shows up as invalid UTF-8.
QString decodePage(const QByteArray& bytes)
{
    QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
    if (decoder.isValid()) {
        QString text = decoder.decode(bytes);
        if (!decoder.hasError())
            return text;
    }
    return FromWindows1252(bytes);
}

QString messagePage(const QString& sentence)
{
    return QStringLiteral("<p>%1</p>").arg(sentence.toHtmlEscaped());
}

// A text browser whose pages and pictures come from one help file.
class ChmBrowser : public QTextBrowser
{
public:
    explicit ChmBrowser(QWidget* parent) : QTextBrowser(parent) {}

    void setArchive(std::unique_ptr<ChmArchive> archive) { archive_ = std::move(archive); }

    QVariant loadResource(int type, const QUrl& name) override
    {
        const QUrl url = name.isRelative() ? source().resolved(name) : name;
        if (!archive_ || url.scheme() != HelpScheme)
            return {};
        const QString path = ChmObjectPath(url.path(QUrl::FullyDecoded));
        const std::optional<QByteArray> bytes = archive_->read(path);
        switch (type) {
        case QTextDocument::HtmlResource:
            if (!bytes)
                return messagePage(
                    QStringLiteral("La page %1 est introuvable dans le fichier d'aide.")
                        .arg(url.path()));
            return decodePage(*bytes);
        case QTextDocument::ImageResource: {
            if (!bytes)
                return {};
            const QImage image = QImage::fromData(*bytes);
            return image.isNull() ? QVariant() : QVariant(image);
        }
        default:
            return bytes ? QVariant(*bytes) : QVariant();
        }
    }

private:
    std::unique_ptr<ChmArchive> archive_;
};

QUrl pageUrl(const QString& path)
{
    QUrl url;
    url.setScheme(HelpScheme);
    url.setPath(path);
    return url;
}

// The viewer window of one help file: a small navigation bar over the page.
class HelpViewer : public QWidget
{
public:
    HelpViewer(QWidget* owner, const QString& filePath)
        : QWidget(owner, Qt::Window), filePath_(filePath), browser_(new ChmBrowser(this))
    {
        // The help never keeps the program running once its own windows are closed.
        setAttribute(Qt::WA_QuitOnClose, false);
        setAttribute(Qt::WA_DeleteOnClose);
        resize(700, 500);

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

        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(toolBar);
        layout->addWidget(browser_);

        viewers().append(this);
    }

    ~HelpViewer() override { viewers().removeOne(this); }

    static QList<HelpViewer*>& viewers()
    {
        static QList<HelpViewer*> open;
        return open;
    }

    QString filePath() const { return filePath_; }

    // Shows the file's home page, reading the file again if it could not be
    // read before (it may have been installed since).
    void showHomePage()
    {
        if (home_.isEmpty())
            openFile();
        if (!home_.isEmpty())
            browser_->setSource(pageUrl(home_));
    }

protected:
    // A closed viewer is deleted later; it must not be handed out again before.
    void closeEvent(QCloseEvent* event) override
    {
        viewers().removeOne(this);
        QWidget::closeEvent(event);
    }

private:
    void openFile()
    {
        auto archive = std::make_unique<ChmArchive>(filePath_);
        home_ = archive->homePage();
        const QString title = archive->title();
        setWindowTitle(title.isEmpty() ? QFileInfo(filePath_).fileName() : title);
        if (home_.isEmpty()) {
            browser_->setHtml(messagePage(
                QStringLiteral("Impossible d'ouvrir le fichier d'aide %1.").arg(filePath_)));
            return;
        }
        browser_->setArchive(std::move(archive));
        browser_->clearHistory();
    }

    QString filePath_;
    QString home_;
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
