#pragma once

// Whether the desktop asks programs to keep still what moves by itself (WCAG
// 2.2.2, "Pause, Stop, Hide"): GNOME's and its kin's setting
// org.gnome.desktop.interface enable-animations turned off, or KDE's
// AnimationDurationFactor of 0 in the [KDE] group of kdeglobals. Qt 6.4 itself
// does not say it. The GNOME setting is read by its own `gsettings` command,
// waited for at most a second; no answer is no preference.
bool DesktopAsksForReducedMotion();
