#pragma once

#include <QColor>

// Contrast as WCAG 2.1 defines it (relative luminance, contrast ratio), for
// choosing text colours that stay readable whatever the desktop's palette.

// The contrast ratio below which WCAG 2.1 AA finds normal text unreadable.
constexpr double TextContrastAA = 4.5;

double RelativeLuminance(const QColor& color);
// From 1 (the same luminance) to 21 (black on white).
double ContrastRatio(const QColor& one, const QColor& other);

// The colour itself when it reaches the ratio against the background; else
// the same hue made darker (on a light background) or lighter (on a dark
// one), as little as reaches the ratio, or as far as it goes.
QColor WithContrast(const QColor& color, const QColor& background, double ratio);

// A text colour that stays readable on the background: the wanted colour
// when it reaches WCAG 2.1 AA there; else, for black, white or a grey, the
// palette's own text colour, and for a colour its hue made readable.
QColor ReadableOn(const QColor& wanted, const QColor& background, const QColor& paletteText);

// Whether the desktop asks for high contrast: a GTK high-contrast theme
// (GNOME's "HighContrast" and "HighContrastInverse"), named by GTK_THEME or
// in the user's GTK 3 settings.
bool DesktopAsksHighContrast();
