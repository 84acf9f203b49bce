#pragma once

#include <QFont>
#include <QString>

// Maps the Windows font faces the program names to the metric-compatible
// Liberation faces.
void InstallFontSubstitutes();

// A font given as the old platform did: a negative height is the character
// height in pixels, a positive one the cell height.
QFont MakeFont(const QString& family, int height);

// A font of a size in points on a surface of the given resolution.
QFont MakePointFont(const QString& family, int points, int dotsPerInch);
