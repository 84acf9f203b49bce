#include "fonts.h"

#include <QFontDatabase>
#include <QStringList>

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
    // A family that is not installed is asked for by its substitute: Qt
    // would otherwise look it up, fail, and have fontconfig sort every font
    // for its fallbacks (some 2.5 million instructions per family and style)
    // before it came to the substitute anyway.
    QFont font(QFontDatabase::families().contains(family, Qt::CaseInsensitive)
                   ? family
                   : QFont::substitute(family));
    font.setPixelSize(std::abs(height) > 0 ? std::abs(height) : 11);
    font.setStyleStrategy(QFont::NoAntialias);
    // Hinted shapes on hinted advances, as the old platform drew its text: with
    // shapes hinted but advances not, the letters of small text drift apart
    // and words break ("m édecin").
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QFont MakePointFont(const QString& family, int points, int dotsPerInch)
{
    // Windows rounds the character height in pixels: MulDiv(points, dpi, 72).
    return MakeFont(family, -int(std::lround(double(points) * dotsPerInch / 72.0)));
}
