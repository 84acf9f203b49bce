#include "fonts.h"

#include <cmath>

void InstallFontSubstitutes()
{
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"),
                              QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
}

QFont MakeFont(const QString& family, int height)
{
    QFont font(family);
    font.setPixelSize(std::abs(height) > 0 ? std::abs(height) : 11);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

QFont MakePointFont(const QString& family, int points, int dotsPerInch)
{
    // Windows rounds the character height in pixels: MulDiv(points, dpi, 72).
    return MakeFont(family, -int(std::lround(double(points) * dotsPerInch / 72.0)));
}
