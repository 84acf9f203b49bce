// The peer of the program's start-up: a bare main window of the follow-up
// window's size with a menu bar, a toolbar and a status bar, nothing else.

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Fenêtre principale"));
    for (const char* title : {"&Fichier", "&Edition", "&Aide"}) {
        QMenu* menu = window.menuBar()->addMenu(QString::fromUtf8(title));
        menu->addAction(QStringLiteral("Commande"));
    }
    QToolBar* toolBar = window.addToolBar(QStringLiteral("Outils"));
    for (const char* text : {"Nouveau", "Conseil", "Copier", "Imprimer", "Aide", "Quitter"})
        toolBar->addAction(QString::fromUtf8(text));
    window.statusBar()->showMessage(QStringLiteral("Prêt"));
    // The follow-up window's client area under its menu bar.
    window.setFixedSize(532, 440 + window.menuBar()->sizeHint().height());
    window.show();
    return app.exec();
}
