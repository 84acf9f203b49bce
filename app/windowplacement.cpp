#include "windowplacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QWidget>

#include <algorithm>

namespace {
const QString leftKey = QStringLiteral("Fenetre/Gauche");
const QString topKey = QStringLiteral("Fenetre/Haut");
} // namespace

std::optional<QPoint> PlaceOnScreens(QPoint stored, QSize frame, const QList<QRect>& screens)
{
    const QRect wanted(stored, frame);
    const QRect* best = nullptr;
    qint64 bestArea = 0;
    for (const QRect& screen : screens) {
        if (screen.contains(wanted))
            return stored;
        const QRect shown = screen.intersected(wanted);
        const qint64 area = qint64(shown.width()) * shown.height();
        if (area > bestArea) {
            bestArea = area;
            best = &screen;
        }
    }
    if (!best)
        return std::nullopt;
    // The top-left corner first: a window larger than the screen keeps its title bar.
    const int x = std::max(best->left(), std::min(stored.x(), best->right() + 1 - frame.width()));
    const int y = std::max(best->top(), std::min(stored.y(), best->bottom() + 1 - frame.height()));
    return QPoint(x, y);
}

WindowPlacement::WindowPlacement(QWidget& window, QString settingsFile)
    : window(window), settingsFile(std::move(settingsFile))
{
    const QSettings settings(this->settingsFile, QSettings::IniFormat);
    bool leftRead = false;
    bool topRead = false;
    const QPoint stored(settings.value(leftKey).toInt(&leftRead),
                        settings.value(topKey).toInt(&topRead));
    if (leftRead && topRead) {
        QList<QRect> screens;
        for (const QScreen* screen : QGuiApplication::screens())
            screens << screen->availableGeometry();
        if (const std::optional<QPoint> place =
                PlaceOnScreens(stored, window.frameGeometry().size(), screens))
            window.move(*place);
    }
    window.installEventFilter(this);
}

QString WindowPlacement::userSettingsFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Tromblo/fenetre.ini");
}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event)
{
    // A Wayland client neither learns nor chooses where its window is: there
    // the place is neither stored nor, since moving does nothing, used.
    if (watched == &window && event->type() == QEvent::Close &&
        !QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        // Losing the place is no harm: a failed write is not reported.
        QSettings settings(settingsFile, QSettings::IniFormat);
        settings.setValue(leftKey, window.pos().x());
        settings.setValue(topKey, window.pos().y());
    }
    return false;
}
