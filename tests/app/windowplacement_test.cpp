#include "windowplacement.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

TEST(WindowPlacement, AStoredPlaceIsKeptMovedIntoItsScreenOrDropped)
{
    const QSize frame(540, 494);
    const QList<QRect> twoScreens = {QRect(0, 0, 1920, 1040), QRect(1920, 0, 1280, 1024)};
    struct Case
    {
        QPoint stored;
        QList<QRect> screens;
        std::optional<QPoint> expected;
    };
    const Case cases[] = {
        {{100, 80}, twoScreens, QPoint(100, 80)},
        {{2000, 300}, twoScreens, QPoint(2000, 300)},
        // Partly off the right screen's right edge: pulled back in.
        {{3000, 300}, twoScreens, QPoint(3200 - 540, 300)},
        // Above the top: the title bar comes back.
        {{100, -200}, twoScreens, QPoint(100, 0)},
        // Across both screens: moved into the one that shows more of it.
        {{1700, 100}, twoScreens, QPoint(1920, 100)},
        {{1500, 100}, twoScreens, QPoint(1500 - 120, 100)},
        // The second screen is gone.
        {{2000, 300}, {QRect(0, 0, 1920, 1040)}, std::nullopt},
        // A screen smaller than the window: its top-left corner shows.
        {{50, 50}, {QRect(0, 0, 400, 300)}, QPoint(0, 0)},
        {{0, 0}, {}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceOnScreens(c.stored, frame, c.screens), c.expected)
            << c.stored.x() << "," << c.stored.y();
}

TEST(WindowPlacement, TheCloseStoresThePlaceAndTheNextWindowGoesBackThere)
{
    const QTemporaryDir folder;
    const QString settingsFile = folder.filePath(QStringLiteral("Tromblo/fenetre.ini"));
    {
        QWidget window;
        window.resize(200, 100);
        const WindowPlacement placement(window, settingsFile);
        window.move(123, 45);
        QCloseEvent close;
        QCoreApplication::sendEvent(&window, &close);
    }
    const QSettings stored(settingsFile, QSettings::IniFormat);
    EXPECT_EQ(stored.value(QStringLiteral("Fenetre/Gauche")).toInt(), 123);
    EXPECT_EQ(stored.value(QStringLiteral("Fenetre/Haut")).toInt(), 45);

    QWidget next;
    next.resize(200, 100);
    const WindowPlacement placement(next, settingsFile);
    EXPECT_EQ(next.pos(), QPoint(123, 45));
}

TEST(WindowPlacement, WithoutAStoredPlaceTheWindowStaysWhereItWas)
{
    const QTemporaryDir folder;
    QSettings(folder.filePath(QStringLiteral("fenetre.ini")), QSettings::IniFormat)
        .setValue(QStringLiteral("Fenetre/Gauche"), QStringLiteral("beaucoup"));
    for (const QString& file : {folder.filePath(QStringLiteral("absent.ini")),
                                folder.filePath(QStringLiteral("fenetre.ini"))}) {
        QWidget window;
        window.resize(200, 100);
        window.move(7, 9);
        const WindowPlacement placement(window, file);
        EXPECT_EQ(window.pos(), QPoint(7, 9));
    }
}
