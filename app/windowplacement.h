#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

class QWidget;

// The window's place on the screen, kept from one run to the next in the
// user's own settings: it belongs to the desktop, not to the patient, and the
// patient file keeps the exact form that other copies of the program read.
// Made before the window shows, it puts the window back where it was; the
// window's close stores its place.
class WindowPlacement : public QObject
{
public:
    WindowPlacement(QWidget& window, QString settingsFile);

    // ~/.config/Tromblo/fenetre.ini (the XDG configuration folder).
    static QString userSettingsFile();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window;
    QString settingsFile;
};

// Where a window of this frame size goes back to, given the screens' available
// areas: the stored place when a screen shows the whole window there; moved
// into the screen that shows part of it, so that its title bar can be reached;
// nothing when no screen shows any of it (a screen unplugged since).
std::optional<QPoint> PlaceOnScreens(QPoint stored, QSize frame, const QList<QRect>& screens);
