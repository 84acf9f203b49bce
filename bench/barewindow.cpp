// The peer of the program's start-up: a bare main window of the follow-up
// window's size with a menu bar, a toolbar and a status bar, nothing else.
//
// With --fonts it also shows a line of text in each of the five fonts the
// follow-up window draws beyond the desktop's own (Liberation Sans at 9, 11,
// 12 and 21 pixels, and bold at 11); with --icons its window and toolbar take
// the program's images. Together they measure what any window showing those
// texts and images starts with, before its own widgets.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

struct ToolbarCommand
{
    const char* text;
    const char* image;
};

constexpr ToolbarCommand toolbarCommands[] = {
    {"Nouveau", "nouveau.png"},   {"Conseil", "calcul.png"}, {"Copier", "copier-inr.png"},
    {"Imprimer", "imprimer.png"}, {"Aide", "aide.png"},      {"Quitter", "quitter.png"}};

struct WindowFont
{
    int pixels;
    QFont::Weight weight;
};

constexpr WindowFont windowFonts[] = {{9, QFont::Normal},
                                      {11, QFont::Normal},
                                      {12, QFont::Normal},
                                      {21, QFont::Normal},
                                      {11, QFont::Bold}};

void showTheWindowsFonts(QMainWindow& window)
{
    auto* client = new QWidget(&window);
    auto* lines = new QVBoxLayout(client);
    for (const WindowFont& windowFont : windowFonts) {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(windowFont.pixels);
        font.setWeight(windowFont.weight);
        auto* line =
            new QLabel(QStringLiteral("Suivi de l'INR : %1 pixels").arg(windowFont.pixels), client);
        line->setFont(font);
        lines->addWidget(line);
    }
    window.setCentralWidget(client);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList options = QApplication::arguments();
    const bool icons = options.contains(QStringLiteral("--icons"));
    if (icons)
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/tromblo.png")));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Fenêtre principale"));
    for (const char* title : {"&Fichier", "&Edition", "&Aide"}) {
        QMenu* menu = window.menuBar()->addMenu(QString::fromUtf8(title));
        menu->addAction(QStringLiteral("Commande"));
    }
    QToolBar* toolBar = window.addToolBar(QStringLiteral("Outils"));
    for (const ToolbarCommand& command : toolbarCommands) {
        QAction* action = toolBar->addAction(QString::fromUtf8(command.text));
        if (icons)
            action->setIcon(QIcon(QStringLiteral(":/toolbar/") + QLatin1String(command.image)));
    }
    if (options.contains(QStringLiteral("--fonts")))
        showTheWindowsFonts(window);
    window.statusBar()->showMessage(QStringLiteral("Prêt"));
    // The follow-up window's client area under its menu bar.
    window.setFixedSize(532, 440 + window.menuBar()->sizeHint().height());
    window.show();
    return app.exec();
}
