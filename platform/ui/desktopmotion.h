#pragma once

#include <functional>

class QObject;

// Whether the desktop asks programs to keep still what moves by itself (WCAG
// 2.2.2, "Pause, Stop, Hide"): GNOME's and its kin's setting
// org.gnome.desktop.interface enable-animations turned off, or KDE's
// AnimationDurationFactor of 0 in the [KDE] group of kdeglobals. Qt 6.4 itself
// does not say it. KDE's file is read at once; the GNOME setting is asked of
// its own `gsettings` command without waiting for it, so that a slow answer
// never holds back the window: `answer` is called once, from the event loop,
// when it comes, or with false when none comes within a second (no
// preference). Nothing is called once `context` is gone.
void AskDesktopForReducedMotion(QObject* context, std::function<void(bool)> answer);
